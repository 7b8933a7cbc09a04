#pragma once

#include "engine/render/Light.h"
#include "game/data/configs/AmbienceConfigs.h"

namespace Drovik {

/// The light that is the sun by day and the moon by night, and the ambient light. Both follow the clock.
class Lighting final : public Engine::Component {
public:
    /// Any interior but 0 has a fixed, even light.
    static void SetInterior(uint8_t id);
    /// Null until the configs have loaded.
    static Engine::Light* MainLight();

private:
    void OnCreate() override;

    Engine::Task<> Load();
    void Apply();
    void UpdateMainLight();
    void UpdateAmbientLight();

    Engine::Asset<LightingConfig> m_Config;
    Engine::Asset<WeatherConfig> m_WeatherConfig;
    Engine::Ref<Engine::Light> m_MainLight;
    bool m_Indoors = false;
};

} // namespace Drovik
