#pragma once

#include "engine/async/Time.h"
#include "engine/scene/SceneObject.h"

namespace Drovik {

/// Destroys its object a while after its first frame, whatever the time scale.
class DelayedDestroy final : public Engine::Component {
public:
    explicit DelayedDestroy(float seconds) : DelayTime(seconds) {}

    float DelayTime;
    std::shared_ptr<const void> AssetHandle; ///< from `Asset::Share`: what stays loaded until then

private:
    static double Now() { return Engine::Time::Now(Engine::Clock::Unscaled); }

    void Start() override { m_StartTime = Now(); }
    void Update() override {
        if (Now() >= m_StartTime + DelayTime)
            Object().Destroy();
    }

    double m_StartTime = 0;
};

} // namespace Drovik
