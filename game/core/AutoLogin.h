#pragma once

#include "engine/scene/Component.h"
#include "game/core/Config.h"
#include "game/services/Intervals.h"

namespace Drovik {

/// For developers: fills in the page's login form and answers the server's first two dialogs.
class AutoLogin final : public Engine::Component {
public:
    explicit AutoLogin(ClientConfig::AutoLoginValues values) : Values(std::move(values)) {}

    void ProcessLogin();

    const ClientConfig::AutoLoginValues Values;

private:
    enum class Stage { LogIn, AnswerDialogs };

    void OnDestroy() override { Intervals::Remove(m_Interval); }
    void Tick();
    /// Runs the script and, if it evaluates to "finished", the callback.
    void Attempt(const std::string& script, std::function<void()> onFinished);

    Engine::Ref<IntervalEvent> m_Interval;
    Stage m_Stage = Stage::LogIn;
};

} // namespace Drovik
