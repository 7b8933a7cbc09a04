/*
 * Runs a web page in WPE WebKit behind the game's web view interface. Pump turns the GLib loop in
 * the input phase, and WebKit's signals arrive there or during direct calls; their handlers queue
 * events in m_Pending, which Pump raises after the loop. A load passes from Asked through Allowed,
 * Provisional and Committed back to Idle, and load signals that don't fit the current state are
 * passed over. The page talks back through a script injected with a new secret for each load, and
 * script results take the same queue.
 */
#include "engine/platform/WpeWebView.h"

#include "engine/async/Waits.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/WpeSurface.h"
#include "engine/scene/Scene.h"

namespace Drovik::Engine {
namespace {

/// Runs first in the main frame, given the load's secret. WebKit offers its message channel to every frame and doesn't
/// say which one spoke, so what doesn't begin with the secret is dropped. "M" marks a message and "C" a console line.
constexpr std::string_view PageScript = R"((secret => {
    const channel = window.webkit.messageHandlers.game;
    const text = value => typeof value === 'string' ? value : JSON.stringify(value);
    const print = (...values) => channel.postMessage(secret + 'C' + values.map(value => {
        try { return value instanceof Error ? String(value) : String(text(value)); } catch { return String(value); }
    }).join(' '));
    window.wpe = { postMessage: message => channel.postMessage(secret + 'M' + text(message)) };
    for (const level of ['log', 'info', 'warn', 'error']) console[level] = print;
    addEventListener('error', event => print(`${event.message} (${event.filename}:${event.lineno})`));
    addEventListener('unhandledrejection', event => print('Unhandled rejection:', event.reason));
}))";

/// For strings that GLib hands over.
std::string TakeString(char* text) {
    // Copies before freeing, so the caller owns nothing of GLib's. Null becomes an empty string.
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

std::string ValueAsText(JSCValue* value) {
    // A string goes through without quotes, while an object becomes JSON such as {"a":1}.
    // Undefined has no JSON form and is written as the word.
    const bool plain = jsc_value_is_string(value) || jsc_value_is_undefined(value);
    return TakeString(plain ? jsc_value_to_string(value) : jsc_value_to_json(value, 0));
}

/// WebKit drops a script that isn't UTF-8 as a whole.
std::string ValidUtf8(const std::string& text) {
    // Invalid bytes become replacement characters. With the length given, this includes a zero
    // byte inside the text, so the c_str() that callers pass on isn't cut short.
    return TakeString(g_utf8_make_valid(text.data(), std::ssize(text)));
}

class WpeWebView final : public Core::IWebView, public TaskOwner {
public:
    WpeWebView();
    ~WpeWebView() override;

    void LoadUrl(const std::string& address) override;
    void ExecuteJavaScript(const std::string& script, ScriptCallback callback) override;

private:
    // Asked means that LoadUrl has run, Allowed that the navigation passed the policy check,
    // Provisional that WebKit has started, and Committed that the page itself is arriving. In Idle
    // no outcome is awaited.
    enum class LoadState { Idle, Asked, Allowed, Provisional, Committed };

    // Travels through WebKit as a raw pointer until OnScriptDone takes it back. The answer may
    // come after the view is gone, so View has to be checked then.
    struct ScriptCall {
        Ref<WpeWebView> View;
        ScriptCallback Callback;
    };

    /// Connects a signal of the web view to a method that takes the signal's arguments.
    template <auto Method, class Result, class... Args>
    void Connect(gpointer source, const char* signal) {
        // GLib passes the sender first and the user data last. The plus turns the lambda into a
        // plain function pointer, and G_CALLBACK drops its type, so nothing checks that Args match
        // the signal: a wrong list compiles and fails at run time.
        const auto call = +[](gpointer, Args... args, gpointer self) -> Result {
            return (static_cast<WpeWebView*>(self)->*Method)(args...);
        };
        g_signal_connect(source, signal, G_CALLBACK(call), this);
    }

    /// Events are raised after WebKit has returned, so that their handlers may call it.
    void Post(std::function<void()> event) { m_Pending.push_back(std::move(event)); }
    void Pump();

    void OnMessage(WebKitJavascriptResult* result);
    void OnLoadChanged(WebKitLoadEvent event);
    gboolean OnLoadFailed(WebKitLoadEvent, char* address, GError* error);
    void OnProgress(GParamSpec*);
    gboolean OnDecidePolicy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type);
    void OnProcessDied(WebKitWebProcessTerminationReason reason);
    static void OnScriptDone(GObject* view, GAsyncResult* result, gpointer call);

    void Fail(int code, std::string_view reason);
    bool IsAskedFor(std::string_view address) const;
    Task<> Reload();

    // Declared before m_Surface, whose focus callback adds to it, so it is built earlier and
    // destroyed later.
    std::vector<std::function<void()>> m_Pending;
    WpeSurface m_Surface{[this](bool focused) {
        Post([=, this] { InputFocusChanged.Raise(focused ? Core::InputFocusType::Text : Core::InputFocusType::None); });
    }};
    WebKitUserContentManager* m_Content = nullptr;
    WebKitWebView* m_View = nullptr;
    std::string m_Address; ///< as WebKit spells it
    // Also identifies the load: a queued "finished" with another secret belongs to a page that has
    // been replaced.
    std::string m_Secret;
    LoadState m_State = LoadState::Idle;
    Task<> m_Reload;
};

WpeWebView::WpeWebView() : m_Content(webkit_user_content_manager_new()) {
    // This name is what the injected script finds under messageHandlers.
    webkit_user_content_manager_register_script_message_handler(m_Content, "game");
    WebKitWebContext* context = webkit_web_context_new_ephemeral();
    webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    // The view takes over the backend and holds its own reference to the context, so ours is
    // dropped right after. The one to m_Content is kept until the destructor.
    m_View = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "backend", m_Surface.CreateBackend(), "web-context",
                                          context, "user-content-manager", m_Content, nullptr));
    g_object_unref(context);

    // With a transparent background, the game shows wherever the page paints nothing.
    WebKitColor clear{0, 0, 0, 0};
    webkit_web_view_set_background_color(m_View, &clear);
    webkit_web_view_set_input_method_context(m_View, m_Surface.InputMethod());

    Connect<&WpeWebView::OnMessage, void, WebKitJavascriptResult*>(m_Content, "script-message-received::game");
    Connect<&WpeWebView::OnLoadChanged, void, WebKitLoadEvent>(m_View, "load-changed");
    Connect<&WpeWebView::OnLoadFailed, gboolean, WebKitLoadEvent, char*, GError*>(m_View, "load-failed");
    Connect<&WpeWebView::OnProgress, void, GParamSpec*>(m_View, "notify::estimated-load-progress");
    Connect<&WpeWebView::OnDecidePolicy, gboolean, WebKitPolicyDecision*, WebKitPolicyDecisionType>(m_View,
                                                                                                    "decide-policy");
    Connect<&WpeWebView::OnProcessDied, void, WebKitWebProcessTerminationReason>(m_View, "web-process-terminated");

    Scene::Current().On(Phase::Input).Subscribe(*this, &WpeWebView::Pump);
    Scene::Current().On(Phase::DrawPage).Subscribe(*this, [this] { m_Surface.Draw(); });
}

WpeWebView::~WpeWebView() {
    Expire();
    // The signals are cut before the process is terminated. Otherwise OnProcessDied would run and
    // set up a reload of the page in the middle of destruction.
    g_signal_handlers_disconnect_by_data(m_Content, this);
    g_signal_handlers_disconnect_by_data(m_View, this);
    // A page that is stuck in a script would outlive the game.
    webkit_web_view_terminate_web_process(m_View);
    // Lets callbacks that are already due run while the view still exists; OnScriptDone frees its
    // ScriptCall there.
    while (g_main_context_iteration(nullptr, false)) {
    }
    g_object_unref(m_View);
    g_object_unref(m_Content);
}

void WpeWebView::LoadUrl(const std::string& address) {
    // A reload that is still waiting must not replace the new page later.
    m_Reload.Cancel();
    m_Secret = Device::RandomToken();
    // The script is an argument and not the format string, so its braces stay as they are. The
    // result calls the function with the secret, which lives on in its closure and not in a global
    // that the page could read.
    WebKitUserScript* script = webkit_user_script_new(fmt::format("{}('{}')", PageScript, m_Secret).c_str(),
                                                      WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    // Scripts stay with the content manager across loads, so the one with the previous secret has
    // to go.
    webkit_user_content_manager_remove_all_scripts(m_Content);
    webkit_user_content_manager_add_script(m_Content, script);
    webkit_user_script_unref(script);

    m_State = LoadState::Asked;
    WebKitURIRequest* request = webkit_uri_request_new(ValidUtf8(address).c_str());
    // Reading the address back gives WebKit's own spelling, which IsAskedFor later compares with.
    // It is copied, as the text belongs to the request.
    m_Address = webkit_uri_request_get_uri(request);
    // Other schemes never reach WebKit. They fail through the queue like any load, so OnPageFailed
    // comes after LoadUrl has returned.
    if (m_Address.starts_with("file:") || m_Address.starts_with("http:") || m_Address.starts_with("https:"))
        webkit_web_view_load_request(m_View, request);
    else
        Fail(WEBKIT_POLICY_ERROR_CANNOT_SHOW_URI, "not a file or web address");
    g_object_unref(request);
}

void WpeWebView::ExecuteJavaScript(const std::string& script, ScriptCallback callback) {
    // A result that nobody wants needn't be carried back.
    const std::string source = ValidUtf8(callback ? script : script + "\n;0");
    webkit_web_view_run_javascript(m_View, source.c_str(), nullptr, OnScriptDone,
                                   new ScriptCall{this, std::move(callback)});
}

void WpeWebView::OnScriptDone(GObject* source, GAsyncResult* outcome, gpointer data) {
    // Takes ownership at once, so the call is freed on every path, also when the view is gone.
    const std::unique_ptr<ScriptCall> call(static_cast<ScriptCall*>(data));
    g_autoptr(GError) error = nullptr;
    std::string text;
    if (WebKitJavascriptResult* result =
            webkit_web_view_run_javascript_finish(WEBKIT_WEB_VIEW(source), outcome, &error)) {
        if (call->Callback)
            text = ValueAsText(webkit_javascript_result_get_js_value(result));
        webkit_javascript_result_unref(result);
    }

    WpeWebView* view = call->View.Get();
    // An error becomes a console line. The callback still runs after it, with an empty text, so
    // whoever waits for an answer gets one.
    if (view && error)
        view->Post([view, line = std::string(error->message)] { view->OnConsoleMessage.Raise(line); });
    if (view && call->Callback)
        view->Post([callback = std::move(call->Callback), text] { callback(text); });
}

void WpeWebView::Pump() {
    // Hands over this frame's typing before the loop turns, so that WebKit can work on it right
    // away.
    m_Surface.SendTyped();
    constexpr int MaxIterations = 256; // a page that never stops talking must not stop the game
    // False means not to wait: the loop stops as soon as nothing is ready, and what is left after
    // the limit waits for the next frame.
    for (int i = 0; i < MaxIterations && g_main_context_iteration(nullptr, false); ++i) {
    }
    // The list is taken out first. A handler that posts another event adds to the new list, which
    // runs next time, and doesn't disturb this loop.
    for (const auto& event : std::exchange(m_Pending, {}))
        Guard(event);
}

void WpeWebView::OnMessage(WebKitJavascriptResult* result) {
    const std::string text = ValueAsText(webkit_javascript_result_get_js_value(result));
    // At least one character must follow the secret, so reading the mark is in range. With the
    // secret "k7", "k7Mhi" has its mark at index 2 and its body from index 3.
    if (text.size() <= m_Secret.size() || !text.starts_with(m_Secret))
        return;
    // This refers to a member, not to a local, so the queued call may use it after the method has
    // returned.
    const auto& event = text[m_Secret.size()] == 'M' ? OnReceiveMessage : OnConsoleMessage;
    Post([&event, body = text.substr(m_Secret.size() + 1)] { event.Raise(body); });
}

void WpeWebView::OnLoadChanged(WebKitLoadEvent event) {
    // A load that failed or was replaced still reports "finished", but not while ours is committed.
    if (event == WEBKIT_LOAD_STARTED && m_State == LoadState::Allowed) {
        m_State = LoadState::Provisional;
    } else if (event == WEBKIT_LOAD_COMMITTED && m_State == LoadState::Provisional) {
        m_State = LoadState::Committed;
        // The new page starts without a focused field, whatever the old one last reported.
        m_Surface.SetTextFocus(false);
        if (!IsAskedFor(webkit_web_view_get_uri(m_View))) // WebKit shows a blank page for a port that it deems unsafe
            Fail(WEBKIT_POLICY_ERROR_FAILED, "the address is blocked");
    } else if (event == WEBKIT_LOAD_FINISHED && m_State == LoadState::Committed) {
        // After a Fail at commit the state is already Idle, so the blank page isn't reported as
        // finished.
        m_State = LoadState::Idle;
        // An event ahead in the queue may call LoadUrl, which changes the secret; this one is then
        // dropped.
        Post([this, secret = m_Secret] {
            if (secret == m_Secret)
                OnPageFinished.Raise(m_Address);
        });
    }
}

gboolean WpeWebView::OnLoadFailed(WebKitLoadEvent, char*, GError* error) {
    // A canceled load isn't a failure of the page. In Idle the load has already been settled, for
    // example by Fail, and mustn't be reported twice.
    const bool replaced = g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED);
    if (!replaced && m_State != LoadState::Idle)
        Fail(error->code, error->message);
    return true; // no error page
}

void WpeWebView::OnProgress(GParamSpec*) {
    // Rounds down: 0.999 gives 99, and 100 comes only when the estimate reaches 1.
    const auto percent = static_cast<int>(webkit_web_view_get_estimated_load_progress(m_View) * 100);
    Post([=, this] { LoadProgressChanged.Raise(percent); });
}

gboolean WpeWebView::OnDecidePolicy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        auto* answer = WEBKIT_RESPONSE_POLICY_DECISION(decision);
        const guint status = webkit_uri_response_get_status_code(webkit_response_policy_decision_get_response(answer));
        // Returning false leaves the decision to WebKit, which goes on. A 404 or a type it can't
        // display is ignored below instead.
        if (status < 400 && webkit_response_policy_decision_is_mime_type_supported(answer))
            return false;
    } else if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
        WebKitNavigationAction* action =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        if (IsAskedFor(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)))) {
            // Idle counts too: a page that reloads itself passes through the states again and is
            // reported as finished again. During a load, a jump to a fragment leaves the state
            // alone.
            if (m_State == LoadState::Asked || m_State == LoadState::Idle)
                m_State = LoadState::Allowed;
            return false;
        }
        // A redirect of the load itself makes it fail. A link to elsewhere in a finished page is
        // merely ignored, and the page stays.
        if (m_State == LoadState::Provisional && webkit_navigation_action_is_redirect(action))
            Fail(WEBKIT_POLICY_ERROR_FAILED, "it redirects elsewhere");
    }
    // Requests for new windows end up here as well, as neither branch takes them.
    webkit_policy_decision_ignore(decision);
    return true;
}

void WpeWebView::OnProcessDied(WebKitWebProcessTerminationReason reason) {
    Log::Error("The web process {}; loading its page again",
               reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "ran out of memory" : "died");
    // Idle makes late signals of the dead load count for nothing, and the focus is cleared because
    // the dead page can't report losing it.
    m_State = LoadState::Idle;
    m_Surface.SetTextFocus(false);
    m_Reload = Reload();
}

Task<> WpeWebView::Reload() {
    co_await Delay(0.25f, Clock::Real); // a page that kills every process must not take the machine with it
    LoadUrl(std::string(m_Address));
}

void WpeWebView::Fail(int code, std::string_view reason) {
    Log::Warning("Could not load the page {}: {}", m_Address, reason);
    // Going to Idle before the event is raised keeps further signals of this load from reporting a
    // second failure.
    m_State = LoadState::Idle;
    Post([=, this] { OnPageFailed.Raise(code); });
}

bool WpeWebView::IsAskedFor(std::string_view address) const {
    // The part from '#' on is ignored, so "page#a" matches "page" but "page?a" doesn't. Without a
    // '#', find gives npos and the whole address is compared.
    return address.substr(0, address.find('#')) == std::string_view(m_Address).substr(0, m_Address.find('#'));
}

} // namespace

std::unique_ptr<Core::IWebView> CreateWpeWebView() {
    // The constructor subscribes to the current scene, so there must be one by now.
    return std::make_unique<WpeWebView>();
}

} // namespace Drovik::Engine
