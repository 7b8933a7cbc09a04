#pragma once

#include "engine/base/Event.h"

#include <functional>
#include <string>

namespace Drovik::Core {

enum class InputFocusType { None, Text };

/// A web page laid over the game, which shows through wherever the page draws nothing. Events and script results
/// arrive on the main thread, in the order they happened.
class IWebView {
public:
    /// Gets the value of a script's last expression: a string's characters, or else its JSON text.
    using ScriptCallback = std::function<void(const std::string& result)>;

    virtual ~IWebView() = default;

    /// Ends in `OnPageFinished` or `OnPageFailed`, unless another address is asked for first.
    virtual void LoadUrl(const std::string& address) = 0;
    /// Scripts run in call order, in whatever page is loaded at that moment.
    virtual void ExecuteJavaScript(const std::string& script, ScriptCallback callback) = 0;

    Engine::Event<int> LoadProgressChanged; ///< percent
    /// What the page gave to `window.wpe.postMessage`: a string as it is, anything else as JSON.
    Engine::Event<const std::string&> OnReceiveMessage;
    Engine::Event<InputFocusType> InputFocusChanged;
    Engine::Event<const std::string&> OnPageFinished; ///< its address
    Engine::Event<int> OnPageFailed;                  ///< an error code
    Engine::Event<const std::string&> OnConsoleMessage;
};

} // namespace Drovik::Core
