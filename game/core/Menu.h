#pragma once

#include "engine/async/Task.h"

/// The page's server menu.
namespace Drovik::Menu {

/// Sends the page its servers, the online count, the stored choice and the settings.
Engine::Task<> Load();
/// Shows the welcome page and keeps its online count fresh until the game starts.
void Open();
void UpdateSettings();

} // namespace Drovik::Menu
