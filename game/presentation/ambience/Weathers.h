#pragma once

#include "engine/render/WindZone.h"
#include "game/presentation/ambience/Fog.h"

namespace Drovik::Ambience {

/// The wind that moves plants and particles, and the fog, whose distances it keeps to the player's draw distance.
/// Main thread only.
class Weathers final : public Engine::Component {
public:
    static constexpr float MainWind = 0.3f, PulseMagnitude = 0.2f, Turbulence = 0.2f; ///< m/s

    Engine::WindZone& Wind() const { return *m_WindZone; }
    Drovik::Fog& Fog() const { return *m_Fog; }

private:
    void OnCreate() override;
    void Update() override;

    Engine::Ref<Engine::WindZone> m_WindZone;
    Engine::Ref<Drovik::Fog> m_Fog;
};

} // namespace Drovik::Ambience
