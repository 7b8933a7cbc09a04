#include "game/core/AutoLogin.h"

#include "engine/platform/Preferences.h"
#include "game/webview/WebViewSystem.h"

namespace Drovik {
namespace {

constexpr float TickTime = 0.1f;

constexpr std::string_view LogInScript = R"((password => {
    const auth = interface('Auth')?.$refs?.auth;
    if (!auth) return;
    auth.password.value = password;
    auth.play();
    return 'finished';
}))";

constexpr std::string_view AnswerDialogsScript = R"((usePrevPosition => {
    let result;
    for (const [key, dialog] of Object.entries(App.components)) {
        if (!/^Window\d+$/.test(key) || !dialog.mounted) continue;
        const text = dialog.stringParam ?? '';
        if (text.startsWith('{FFFFFF}Хотите вернуться на место последнего выхода из игры?')) {
            usePrevPosition ? interface(key).ready('') : interface(key).cancel('');
        } else if (text.startsWith('{FFFFFF}Если вы обнаружили ошибку или проблему, пожалуйста, сообщите администрации.')) {
            interface(key).ready('');
            result = 'finished';
        }
    }
    return result;
}))";

} // namespace

void AutoLogin::ProcessLogin() {
    if (!Values.Enabled)
        return;
    // Now and not at the first tick: the connection starts as soon as this returns.
    if (!Values.NickName.empty())
        Engine::Preferences::SetString("NickName", Values.NickName);
    WebViewSystem::ExecuteJavaScript("hideInterface('Menu');interface('Menu').setPage('pause');");
    m_Interval = Intervals::Create(TickTime, [this] { Tick(); });
}

void AutoLogin::Tick() {
    if (m_Stage == Stage::AnswerDialogs)
        Attempt(fmt::format("{}({})", AnswerDialogsScript, Values.UsePrevPosition),
                [this] { Intervals::Remove(m_Interval); });
    else if (!Values.Password.empty())
        Attempt(fmt::format("{}('{}')", LogInScript, Text::EscapeJavaScript(Values.Password)),
                [this] { m_Stage = Stage::AnswerDialogs; });
}

void AutoLogin::Attempt(const std::string& script, std::function<void()> onFinished) {
    WebViewSystem::ExecuteJavaScript(script, [lifetime = GetLifetime(), onFinished](const std::string& result) {
        if (lifetime.IsAlive() && result == "finished")
            onFinished();
    });
}

} // namespace Drovik
