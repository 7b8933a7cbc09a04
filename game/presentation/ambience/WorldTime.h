#pragma once

#include "engine/base/Event.h"
#include "engine/scene/SceneObject.h"

namespace Drovik {

/// The game's clock, with the sun and the moon. Only the server sets it: it doesn't run by itself. Main thread only.
class WorldTime final : public Engine::Component {
public:
    static void Set(int hours, int minutes);

    /// In hours. The sun rises at about 9, is highest at 15 and sets at about 21.
    static float TimeOfDay();
    /// 1 with the sun at the zenith, about 0.476 with it on the horizon, and 0 with it straight below.
    static float SolarTime();
    /// Likewise for the moon, which is always opposite.
    static float LunarTime();
    static bool IsNight();

    /// Each faces the way its light goes.
    static Engine::SceneObject& Sun();
    static Engine::SceneObject& Moon();

    /// Raised whenever the time is set.
    static Engine::Event<>& OnTimeUpdate();

private:
    void OnCreate() override;

    static void UpdateTime();
};

} // namespace Drovik
