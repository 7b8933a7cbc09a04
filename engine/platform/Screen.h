#pragma once

#include "engine/base/Event.h"
#include "engine/math/Vector.h"

#include <optional>
#include <string>

namespace Drovik::Engine {

enum class CursorLockMode { None, Locked, Confined };

/// The window as the game sees it. All of it also works without one. Main thread only.
namespace Screen {

/// In pixels. On the desktop all of it is safe area.
glm::ivec2 Size();
/// Of the main display.
glm::ivec2 NativeSize();

void SetTargetFrameRate(int framesPerSecond);
void SetVSync(bool enabled);
/// Sleeps for what is left of the frame at the target rate.
void WaitForNextFrame();
void KeepAwake();

/// While the cursor is locked the mouse drives "<Pointer>/delta"; otherwise it points at the page.
void SetCursor(bool visible, CursorLockMode lockMode);
bool IsCursorVisible();
CursorLockMode CursorLock();

/// Such as "QWERTY"; nothing without a keyboard.
std::optional<std::string> KeyboardLayoutName();
Event<>& OnKeyboardLayoutChanged();
Event<bool>& OnFocusChanged();

} // namespace Screen
} // namespace Drovik::Engine
