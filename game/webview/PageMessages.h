#pragma once

/// The page messages that the bridge answers itself.
namespace Drovik::PageMessages {

void Register();

/// For a text field that got the focus: the page's own keyboard, or the platform's if the player chose that.
void ShowKeyboard();

} // namespace Drovik::PageMessages
