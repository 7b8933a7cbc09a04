#pragma once

#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "engine/platform/IWebView.h"
#include "engine/scene/Component.h"

#include <span>

namespace Drovik {

enum class LoadingType {
    BuiltIn, ///< the loading page that ships with the client
    Main,
};

/// The one bridge between the game and the page that shows every menu, the HUD and the chat. Handlers may be
/// registered before the web view exists. Main thread only.
class WebViewSystem final : public Engine::Component {
public:
    using Factory = std::function<std::unique_ptr<Core::IWebView>()>;
    /// A message is only valid during the call: an asynchronous handler takes what it needs by value.
    using MessageEvent = std::function<void(const Json& message)>;
    /// Gets the parts between the ampersands; the first is "!" and the name.
    using TextMessageEvent = std::function<void(std::span<const std::string_view> parts)>;
    /// Gets the line's words; the first is the command with its slash.
    using ChatCommandEvent = std::function<void(std::span<const std::string_view> words)>;

    /// For `Run`: text that is script already.
    struct Code {
        std::string Text;
    };

    /// Of the game's own chat lines.
    static constexpr std::string_view NoticeColor = "BEBEBE";

    explicit WebViewSystem(Factory createWebView) : m_CreateWebView(std::move(createWebView)) {}

    // Pages

    /// Creates the web view and asks it for the loading page.
    static void Initialize();
    static void Load(LoadingType type);
    static LoadingType AskedFor();
    static int FinishedPageCount();
    static Engine::Task<> WaitForLoading(LoadingType type);
    static Engine::Task<> WaitForReadyToReceiveMessages();
    /// The main page has been loaded anew and has lost what it was told.
    static Engine::Event<>& OnMainPageReloaded();

    // From the page. Registering a name twice throws.

    static void AddMessageEvent(std::string_view name, MessageEvent handler);
    static void RemoveMessageEvent(std::string_view name);
    static void AddTextMessageEvent(std::string_view name, TextMessageEvent handler);
    /// Whether a text field of the page has the keyboard.
    static bool InputFocused();
    /// While two fingers are zooming the camera.
    static bool IsPinchGestureStarted();
    /// Names of the keys that the page presses for the player.
    static Engine::Event<const std::string&>& OnReceiveKeyEvent();

    // To the page. Before the web view exists, scripts are dropped.

    static void ExecuteJavaScript(const std::string& script, Core::IWebView::ScriptCallback callback = nullptr);

    /// Runs a script with values filled in: text escaped for a place between quotes, floats as `FormatNumber` prints
    /// them, JSON and `Code` as they are.
    ///
    ///     Run("interface('Hud').show('{}', {})", name, health);
    template <class... Args>
    static void Run(fmt::format_string<std::conditional_t<true, std::string, Args>...> script, const Args&... values) {
        ExecuteJavaScript(fmt::format(script, ToScript(values)...));
    }

    // Chat

    /// A line that begins with one of these words goes to their handlers, in order, and not to the server.
    static void RegisterChatCommandEvent(std::initializer_list<std::string_view> commands,
                                         const ChatCommandEvent& handler);
    static void SendChatInput(std::string_view line);
    /// `color` is six or eight hexadecimal digits; the text may change it with tags such as "{FFFFFF}".
    static void AddChatMessage(std::string_view text, std::string_view color);
    static void SetChatVisible(bool visible);

private:
    template <class T>
    static std::string ToScript(const T& value) {
        if constexpr (std::is_same_v<T, Json>)
            return ToText(value);
        else if constexpr (std::is_same_v<T, Code>)
            return value.Text;
        else if constexpr (std::is_floating_point_v<T>)
            return FormatNumber(static_cast<float>(value));
        else if constexpr (std::is_integral_v<T>)
            return fmt::to_string(value);
        else
            return Text::EscapeJavaScript(value);
    }

    void OnCreate() override;

    void SetUpKeyboards();
    void OnPageLoaded();

    Factory m_CreateWebView;
    std::unique_ptr<Core::IWebView> m_WebView;
};

} // namespace Drovik
