#pragma once

#include "game/core/Config.h"
#include "game/webview/WebViewSystem.h"

namespace Drovik {

/// Fills the current scene with the objects that the game starts from. Loading begins with the first frame.
void CreateStartupScene(ClientConfig config, WebViewSystem::Factory createWebView);

} // namespace Drovik
