#pragma once

#include <string>

/// The touches and mouse events that the page has no use for go to the HUD; a pinch zooms the camera.
namespace Drovik::PointerForwarding {

void Register();

/// While two fingers are zooming the camera.
bool IsPinchGestureStarted();
/// The page's description of what was last under a finger (0..4), or under the mouse.
const std::string& TouchTarget(size_t slot);
const std::string& MouseTarget();

} // namespace Drovik::PointerForwarding
