#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/data/configs/AmbienceConfigs.h"

namespace Drovik {

/// Draws the sky for the time of day, and keeps the small picture of it that glossy surfaces mirror.
class Sky final : public Engine::Component {
public:
    /// Null until it has loaded.
    static const SkyConfig* Config();

private:
    void OnCreate() override;

    Engine::Task<> Load();
    Engine::Task<> LoadTexture(std::string property, std::string address);
    void SetUpCubemap();
    void UpdateSky();
    void RenderCubemap();

    Engine::Asset<SkyConfig> m_Config;
    std::shared_ptr<Engine::Material> m_Material;
    Engine::Ref<Engine::Camera> m_SkyboxCamera;
    std::shared_ptr<Engine::Texture> m_SkyboxCubemap;
};

} // namespace Drovik
