#pragma once

#include "engine/platform/IWebView.h"

#include <memory>

namespace Drovik::Engine {

/// The name of the page's message object.
constexpr std::string_view WebViewEngineName = "wpe";

/// The desktop's web view, as large as the window, which must exist. Only the main frame of the page that was asked
/// for can send messages, and it can't navigate elsewhere. If its process dies, the page is loaded again.
std::unique_ptr<Core::IWebView> CreateWpeWebView();

} // namespace Drovik::Engine
