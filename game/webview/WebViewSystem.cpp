/*
 * Carries messages between the game and the page. What the page sends arrives at OnReceiveMessage,
 * is split or parsed, and goes to the handler registered under its name; what the game sends goes
 * out as scripts through ExecuteJavaScript. Load records which page was asked for, and the
 * callbacks for a finished or failed page act on that record. The static functions share one
 * scene-local Bridge, so handlers can be registered before the web view exists. OnCreate must have
 * set the instance before Initialize, and Initialize must have made the web view before Load.
 */
#include "game/webview/WebViewSystem.h"

#include "engine/async/Waits.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/WpeWebView.h"
#include "engine/scene/SceneLocal.h"
#include "game/core/Config.h"
#include "game/core/Game.h"
#include "game/core/Loader.h"
#include "game/core/Settings.h"
#include "game/net/NetworkClient.h"
#include "game/webview/OnScreenControls.h"
#include "game/webview/PageMessages.h"
#include "game/webview/PointerForwarding.h"

namespace Drovik {
namespace {

struct Bridge {
    LoadingType AskedFor = LoadingType::BuiltIn;
    // False from each Load until a page has finished.
    bool IsLoaded = false;
    // Stays true after the main page's first load; that is how a later load is known to be a
    // reload.
    bool MainPageSeen = false;
    bool ReadyToReceiveMessages = false;
    bool InputFocused = false;
    bool ChatStatus = true;
    int FinishedPageCount = 0;
    StringMap<WebViewSystem::MessageEvent> MessageEvents;
    StringMap<WebViewSystem::TextMessageEvent> TextMessageEvents; ///< by "!" and the name
    StringMap<Engine::Event<std::span<const std::string_view>>> ChatCommandEvents;
    Engine::Event<const std::string&> OnReceiveKeyEvent;
    Engine::Event<> OnMainPageReloaded;
};

Engine::SceneLocal<Bridge> s_Bridge;
Engine::Ref<WebViewSystem> s_Instance;

// On a duplicate the handler that came first stays in place.
template <class Handler>
void Register(StringMap<Handler>& handlers, const std::string& name, Handler handler) {
    if (!handlers.try_emplace(name, std::move(handler)).second)
        throw Error("The page message \"{}\" has a handler already", name);
}

// A name without a handler is ignored.
template <class Handler>
void Call(const StringMap<Handler>& handlers, std::string_view name, const auto& message) {
    if (const auto found = handlers.find(name); found != handlers.end())
        Handler(found->second)(message); // a copy, as it may remove itself
}

void CallMessageEvent(const Json& message) {
    Call(s_Bridge->MessageEvents, AsText(Member(message, "type")), message);
}

/// Packs may hold packs; the parser's depth limit bounds this recursion.
void OnMessagesPack(const Json& pack) {
    for (const Json& message : ArrayMember(pack, "messages"))
        CallMessageEvent(message);
}

// A leading "!" marks a text message: "!pinchGestureMove&0.1" becomes "!pinchGestureMove" and
// "0.1". The first part keeps its mark, as the table's keys have it too. The parts are views, so
// handlers may not keep them after the call.
void OnReceiveMessage(const std::string& message) {
    if (message.starts_with('!')) {
        const auto parts = Text::Split(message, '&');
        Call(s_Bridge->TextMessageEvents, parts.front(), parts);
    } else {
        CallMessageEvent(ParseJson(message));
    }
}

// Ends the announcements that OnPageLoaded has the page start, now that one has arrived.
void OnReadyToReceiveMessages(const Json&) {
    s_Bridge->ReadyToReceiveMessages = true;
    WebViewSystem::ExecuteJavaScript("window.stopUpdateReadinessToReceiveMessages()");
}

void InputFocusChanged(Core::InputFocusType type) {
    s_Bridge->InputFocused = type == Core::InputFocusType::Text;
    if (s_Bridge->InputFocused)
        PageMessages::ShowKeyboard();
    WebViewSystem::Run("window.setInputFocus({})", s_Bridge->InputFocused);
}

// A failure of the loading page is ignored. If the remote page was in use, the main page is asked
// for once more without it; otherwise the player sees the error.
void OnPageLoadFailed(int code) {
    if (s_Bridge->AskedFor != LoadingType::Main)
        return;
    if (Settings::Current().UseRemoteWebView) {
        // Must come before Load, which picks the address from the settings. If the setting stayed
        // on, a page that keeps failing would be asked for without end.
        Settings::StopUsingRemoteWebView();
        WebViewSystem::Load(LoadingType::Main);
    } else {
        Loader::ShowError(fmt::format("Не удалось открыть интерфейс ({})", code));
    }
}

void UpdateScreenInfo() {
    const glm::ivec2 size = Engine::Screen::Size();
    // Doubled braces come out as single ones, and the numbered places use each value twice: the
    // safe area is the whole screen.
    WebViewSystem::Run("window.App.deviceScreen = {{width: {0}, height: {1}, "
                       "safeArea: {{ x: 0, y: 0, width: {0}, height: {1} }}}}",
                       size.x, size.y);
}

void UpdateKeyboardLayout() {
    // Without a known name the page is told nothing and keeps the one it has.
    if (const auto name = Engine::Screen::KeyboardLayoutName())
        WebViewSystem::Run("window.App.keyboardLayoutName = '{}'", *name);
}

} // namespace

void WebViewSystem::OnCreate() {
    s_Instance = this;
}

// Handlers come first and the loading page last, so that no message or finished page can arrive
// before there is something to receive it.
void WebViewSystem::Initialize() {
    WebViewSystem& self = *s_Instance;
    AddMessageEvent("readyToReceiveMessages", OnReadyToReceiveMessages);
    AddMessageEvent("messagesPack", OnMessagesPack);
    PageMessages::Register();
    PointerForwarding::Register();
    self.SetUpKeyboards();

    self.m_WebView = self.m_CreateWebView();
    self.m_WebView->OnReceiveMessage.Subscribe(OnReceiveMessage);
    self.m_WebView->InputFocusChanged.Subscribe(InputFocusChanged);
    self.m_WebView->OnPageFinished.Subscribe([&self](const std::string&) { self.OnPageLoaded(); });
    self.m_WebView->OnPageFailed.Subscribe(OnPageLoadFailed);
    self.m_WebView->OnConsoleMessage.Subscribe([](const std::string& line) { Log::Info("[WebView] {}", line); });
    Game::OnScreenResize().Subscribe(self, UpdateScreenInfo);
    Engine::Screen::OnKeyboardLayoutChanged().Subscribe(self, UpdateKeyboardLayout);
    Engine::SceneObject::Create("Controls", &self.Object()).Add<OnScreenControls>();

    Load(LoadingType::BuiltIn);
}

void WebViewSystem::SetUpKeyboards() {
    MainControls::UIActions& keys = Game::Controls().UI;
    const auto callChat = [](std::string_view method) {
        if (s_Bridge->MainPageSeen) // the loading page has no chat
            Run("interface('Hud').$refs['chat'].{}()", method);
    };
    // On release, or the key's own character would be typed into the chat.
    keys.F6.Canceled.Subscribe(*this, [=] { callChat("open"); });
    keys.Escape.Performed.Subscribe(*this, [=] { callChat("close"); });
    // Toggles the status the game remembers; the page isn't asked for its own.
    keys.F7.Performed.Subscribe(*this, [] { SetChatVisible(!s_Bridge->ChatStatus); });
}

void WebViewSystem::Load(LoadingType type) {
    // Cleared along with the change of page, or WaitForLoading would take the old page's finish
    // for the new one's.
    s_Bridge->IsLoaded = false;
    s_Bridge->AskedFor = type;
    const Settings::Options& options = Settings::Current();
    // The remote page needs both options; with either one off, the path from the config is used.
    const bool remote = options.UseDevelopmentMode && options.UseRemoteWebView;
    const std::string mainPage = remote ? options.RemoteWebViewAddress : Config::WebViewPath();
    s_Instance->m_WebView->LoadUrl(type == LoadingType::Main ? mainPage : Config::BuiltInWebViewPath());
}

// Runs for every page that finishes, but only the main page gets the set-up below. It is told
// about the engine, device, screen and keyboard before `onEngineInitialized`, so that these are in
// place when that runs.
void WebViewSystem::OnPageLoaded() {
    s_Bridge->IsLoaded = true;
    ++s_Bridge->FinishedPageCount;
    if (s_Bridge->AskedFor != LoadingType::Main)
        return;

    ExecuteJavaScript("window.startUpdateReadinessToReceiveMessages()");
    Run("window.App.engine = '{}'", Engine::WebViewEngineName);
    ExecuteJavaScript("interface('Hud').useChat = true");
    Run("window.App.deviceModel = '{}';", Engine::Device::Model());
    UpdateScreenInfo();
    UpdateKeyboardLayout();
    ExecuteJavaScript("window.App.isMobile = true");
    ExecuteJavaScript("window.onEngineInitialized()");

    // `exchange` returns the old value, so the first main page raises nothing and later ones do.
    // Listeners are called after the set-up and can talk to a page that has been initialized.
    if (std::exchange(s_Bridge->MainPageSeen, true))
        s_Bridge->OnMainPageReloaded.Raise();
    Loader::OnModuleLoaded("WebView");
}

LoadingType WebViewSystem::AskedFor() {
    return s_Bridge->AskedFor;
}

int WebViewSystem::FinishedPageCount() {
    return s_Bridge->FinishedPageCount;
}

Engine::Task<> WebViewSystem::WaitForLoading(LoadingType type) {
    // Both tests are needed: the first alone would accept the other page, the second alone would
    // hold as soon as the page was asked for. If the page never finishes, the wait doesn't either.
    co_await Engine::WaitUntil([type] { return s_Bridge->IsLoaded && s_Bridge->AskedFor == type; });
}

Engine::Task<> WebViewSystem::WaitForReadyToReceiveMessages() {
    co_await Engine::WaitUntil([] { return s_Bridge->ReadyToReceiveMessages; });
}

Engine::Event<>& WebViewSystem::OnMainPageReloaded() {
    return s_Bridge->OnMainPageReloaded;
}

void WebViewSystem::AddMessageEvent(std::string_view name, MessageEvent handler) {
    Register(s_Bridge->MessageEvents, std::string(name), std::move(handler));
}

void WebViewSystem::RemoveMessageEvent(std::string_view name) {
    s_Bridge->MessageEvents.erase(std::string(name));
}

void WebViewSystem::AddTextMessageEvent(std::string_view name, TextMessageEvent handler) {
    // The mark is added here so that callers give the bare name, while the key equals the first
    // part of an incoming message.
    Register(s_Bridge->TextMessageEvents, fmt::format("!{}", name), std::move(handler));
}

bool WebViewSystem::IsPinchGestureStarted() {
    return PointerForwarding::IsPinchGestureStarted();
}

bool WebViewSystem::InputFocused() {
    return s_Bridge->InputFocused;
}

Engine::Event<const std::string&>& WebViewSystem::OnReceiveKeyEvent() {
    return s_Bridge->OnReceiveKeyEvent;
}

// A script that is dropped takes its callback with it, uncalled, so nothing may depend on that
// call.
void WebViewSystem::ExecuteJavaScript(const std::string& script, Core::IWebView::ScriptCallback callback) {
    if (s_Instance && s_Instance->m_WebView)
        s_Instance->m_WebView->ExecuteJavaScript(script, std::move(callback));
}

// The handler is subscribed once for each spelling. Unlike message names, a command may have
// several handlers.
void WebViewSystem::RegisterChatCommandEvent(std::initializer_list<std::string_view> commands,
                                             const ChatCommandEvent& handler) {
    for (const std::string_view command : commands)
        s_Bridge->ChatCommandEvents[std::string(command)].Subscribe(handler);
}

// An empty line is ignored, and one without a slash is plain chat. "/pm 5 hi" is looked up as
// "/pm", slash included: a local handler gets the three words, while without one the server gets
// the line unsplit.
void WebViewSystem::SendChatInput(std::string_view line) {
    if (line.empty())
        return;
    if (!line.starts_with('/'))
        return Game::Network().SendChatMessage(line);
    const auto words = Text::Split(line, ' ');
    if (const auto local = s_Bridge->ChatCommandEvents.find(words.front()); local != s_Bridge->ChatCommandEvents.end())
        local->second.Raise(words);
    else
        Game::Network().SendChatCommand(line);
}

void WebViewSystem::AddChatMessage(std::string_view text, std::string_view color) {
    Run("interface('Hud').$refs['chat'].add('{}', '{}')", text, color);
}

void WebViewSystem::SetChatVisible(bool visible) {
    // Remembered here because the F7 key turns it round.
    s_Bridge->ChatStatus = visible;
    Run("interface('Hud').chatStatus = {}", visible);
}

} // namespace Drovik
