/*
 * Loads the sky's config and textures, then feeds the sky shader and redraws a small cube map
 * whenever WorldTime reports a new time. The order in Load matters: UpdateSky needs the config,
 * the material and the cube map camera, so it is called and subscribed only after all of them
 * exist. Values go out by two ways, the environment's globals and the sky's own material, and both
 * are sampled at the same solar time.
 */
#include "game/presentation/ambience/Sky.h"

#include "engine/base/Log.h"
#include "engine/render/Environment.h"
#include "game/core/Loader.h"
#include "game/presentation/ambience/SkyShader.h"
#include "game/presentation/ambience/WorldTime.h"

namespace Drovik {
namespace {

constexpr int CubemapSide = 64;

Engine::Ref<Sky> s_Instance;

// Keeps the order of the gradients, because the shader takes the index as the band's place, from 0
// straight below to 5 straight above.
std::array<Color, 6> Evaluate(const std::array<Gradient, 6>& gradients, float time) {
    std::array<Color, 6> colors;
    std::ranges::transform(gradients, colors.begin(),
                           [&](const Gradient& gradient) { return gradient.Evaluate(time); });
    return colors;
}

} // namespace

// Covers two cases: no sky has been created yet, or its config hasn't arrived.
const SkyConfig* Sky::Config() {
    return s_Instance ? s_Instance->m_Config.Get() : nullptr;
}

void Sky::OnCreate() {
    s_Instance = this;
    m_Material = std::make_shared<Engine::Material>(SkyShader);
    Load();
}

Engine::Task<> Sky::Load() {
    co_await Loader::WaitForLoadedCatalogs();
    m_Config = co_await LoadAmbienceConfig<SkyConfig>("SkyConfig");
    // Without a config the skybox isn't set and nothing is subscribed, so UpdateSky can use the
    // config unchecked.
    if (!m_Config)
        co_return;
    co_await LoadTexture("_StarsTexture", m_Config->StarsTexture);
    co_await LoadTexture("_SunTexture", m_Config->SunTexture);
    co_await LoadTexture("_MoonTexture", m_Config->MoonTexture);

    // Not before: it has no colours yet, and would slow down the loading page that covers it.
    Engine::Environment::Current().Skybox = m_Material;
    SetUpCubemap();
    // Done by hand once, since the event comes only when the time is next set.
    UpdateSky();
    WorldTime::OnTimeUpdate().Subscribe(*this, &Sky::UpdateSky);
}

/// One that can't be had is left out, rather than read as white: a white sheet of stars would hide the colours.
Engine::Task<> Sky::LoadTexture(std::string property, std::string address) {
    if (address.empty())
        co_return;
    Engine::Asset<Engine::Texture> texture = co_await Engine::Asset<Engine::Texture>::Load(address);
    if (texture)
        m_Material->SetTexture(property, std::move(texture));
    else
        Log::Error("The sky goes without {}, which didn't load", address);
}

void Sky::SetUpCubemap() {
    m_SkyboxCamera = Engine::SceneObject::Create("Skybox Cubemap Rendering").Add<Engine::Camera>();
    // Disabled, it takes no part in the normal picture and draws only when RenderCubemap asks. The
    // empty mask keeps the scene's objects out of the cube map.
    m_SkyboxCamera->SetEnabled(false);
    m_SkyboxCamera->CullingMask = 0;
    m_SkyboxCubemap = Engine::Texture::CreateCube(CubemapSide);
    Engine::Environment::Current().Globals.SetTexture("_SkyboxCubemap", m_SkyboxCubemap);
}

void Sky::UpdateSky() {
    const SkyConfig& config = *m_Config;
    const float time = WorldTime::SolarTime();

    Engine::ShaderValues& globals = Engine::Environment::Current().Globals;
    globals.SetVectors("_FrontColor", Evaluate(config.FrontColorGradients, time));
    globals.SetVectors("_BackColor", Evaluate(config.BackColorGradients, time));
    globals.SetVector("_SunColor", config.SunDiscColorGradient.Evaluate(time));
    globals.SetFloat("_Intensity", config.Intensity * config.IntensityCurve.Evaluate(time));
    globals.SetFloat("_MieScatteringIntensity", config.MieScatteringIntensityCurve.Evaluate(time));
    globals.SetFloats("_FrontBackDistribution", config.FrontBackDistribution);
    // The sun faces the way its light goes, so its forward is negated to point at it: overhead,
    // (0, -1, 0) becomes (0, 1, 0). The moon's is passed as it is, and the shader negates it.
    globals.SetVector("_SunDirection", {-WorldTime::Sun().Forward(), 0});
    globals.SetVector("_MoonDirection", {WorldTime::Moon().Forward(), 0});

    const float stars = config.StarIntensityCurve.Evaluate(time);
    m_Material->SetVector("_MoonColor", config.MoonColorGradient.Evaluate(time));
    m_Material->SetFloat("_MoonPhase", config.MoonPhase);
    m_Material->SetFloat("_MoonScale", config.MoonScale);
    m_Material->SetFloat("_SunScale", config.SunScale);
    m_Material->SetFloat("_StarsIntensity", stars);
    // Light that goes down means that the moon is up. It can be up while the star curve is still
    // at 0, so either one is enough.
    m_Material->SetKeyword("NIGHT_SKY", stars > 0 || WorldTime::Moon().Forward().y < 0);

    RenderCubemap();
}

void Sky::RenderCubemap() {
    // The skybox on screen uses this same material, so the keyword has to be off again afterwards,
    // or the discs, the stars and the fog would be missing there.
    m_Material->SetKeyword("CUBEMAP_RENDERING", true);
    m_SkyboxCamera->RenderToCube(*m_SkyboxCubemap);
    m_Material->SetKeyword("CUBEMAP_RENDERING", false);
}

} // namespace Drovik
