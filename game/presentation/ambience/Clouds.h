#pragma once

#include "engine/assets/Asset.h"
#include "engine/model/Model.h"
#include "engine/render/Particles.h"
#include "game/data/configs/AmbienceConfigs.h"

namespace Drovik {

/// A dome of cloud puffs that travels with the main camera at nine tenths of its far clip distance, coloured by the
/// sky's cloud gradient for the time of day and by the weather. The settings hide it at the lowest quality. Main
/// thread only.
class Clouds final : public Engine::Component {
public:
    /// Shows or hides the clouds; nothing before they exist.
    static void SetActive(bool active);
    /// Null before it exists.
    static Clouds* Instance();

    /// Null until the template has loaded.
    Engine::ParticleSystem* Particles() const { return m_ParticleSystem.Get(); }
    bool IsLoaded() const { return m_Loaded; }

private:
    void OnCreate() override;
    void FollowCamera();

    Engine::Task<> Load();
    Engine::Task<> LoadAssets();
    /// Once the sky's configuration is there too.
    void UpdateColor();

    Engine::Asset<Engine::Model> m_Template;
    Engine::Ref<Engine::ParticleSystem> m_ParticleSystem;
    std::shared_ptr<Engine::Material> m_Material; ///< shared by every puff
    Engine::Asset<WeatherConfig> m_WeatherConfig;
    bool m_Loaded = false;
    bool m_Colored = false; ///< for the time of day, once
};

} // namespace Drovik
