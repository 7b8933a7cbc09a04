/*
 * Lights the scene with one directional light, which follows the sun or the moon, and with the
 * ambient colour. Load fetches the configurations, creates the light and applies it once, then has
 * each time update apply it again. SetInterior switches between indoor and outdoor values.
 */
#include "game/presentation/ambience/Lighting.h"

#include "engine/render/Environment.h"
#include "game/core/Loader.h"
#include "game/presentation/ambience/WorldTime.h"

namespace Drovik {
namespace {

constexpr float ShadowStrength = 0.75f;
constexpr float IndoorIntensity = 0.01f;
const Color IndoorAmbient{0.95f};

Engine::Ref<Lighting> s_Instance;

} // namespace

void Lighting::SetInterior(uint8_t id) {
    if (!s_Instance)
        return;
    // Kept even while there is no light yet, so the first Apply in Load already uses it.
    s_Instance->m_Indoors = id != 0;
    if (MainLight())
        s_Instance->Apply();
}

Engine::Light* Lighting::MainLight() {
    return s_Instance ? s_Instance->m_MainLight.Get() : nullptr;
}

void Lighting::OnCreate() {
    s_Instance = this;
    Load();
}

Engine::Task<> Lighting::Load() {
    co_await Loader::WaitForLoadedCatalogs();
    m_Config = co_await LoadAmbienceConfig<LightingConfig>("LightingConfig");
    m_WeatherConfig = co_await LoadAmbienceConfig<WeatherConfig>("ClearSky");
    if (!m_Config || !m_WeatherConfig)
        co_return;

    // Created only once both configurations are there: SetInterior takes the light's existence as
    // the sign that Apply can read them.
    m_MainLight = Engine::SceneObject::Create("Sun/Moon Directional Light", &Object())
                      .Add<Engine::Light>(Engine::LightKind::Directional);
    Apply();
    WorldTime::OnTimeUpdate().Subscribe(*this, &Lighting::Apply);
}

void Lighting::Apply() {
    UpdateMainLight();
    UpdateAmbientLight();
}

void Lighting::UpdateMainLight() {
    Engine::Light& light = *m_MainLight;
    light.ShadowStrength = m_Indoors ? 0 : ShadowStrength;
    // Returns before the rotation is set, so indoors the light keeps its last direction; the next
    // Apply outdoors sets all of it anew.
    if (m_Indoors) {
        light.Intensity = IndoorIntensity;
        light.Tint = Color(1);
        return;
    }

    const auto shine = [&](const Engine::SceneObject& body, const Curve& intensity, const Gradient& color, float time) {
        light.Object().SetRotation(body.Rotation());
        light.Intensity = intensity.Evaluate(time) * m_WeatherConfig->DirectLightIntensity;
        light.Tint = color.Evaluate(time);
    };
    if (WorldTime::IsNight())
        shine(WorldTime::Moon(), m_Config->MoonIntesityCurve, m_Config->MoonColorGradient, WorldTime::LunarTime());
    else
        shine(WorldTime::Sun(), m_Config->SunIntesityCurve, m_Config->SunColorGradient, WorldTime::SolarTime());
}

void Lighting::UpdateAmbientLight() {
    // Solar time serves at night too, unlike for the main light, so the ambient curve and gradient
    // must cover the night. Indoors neither the hour nor the weather counts.
    const float time = WorldTime::SolarTime();
    const float intensity = m_Config->AmbientIntensityCurve.Evaluate(time) * m_WeatherConfig->AmbientIntensityModifier;
    Engine::Environment::Current().Ambient =
        m_Indoors ? IndoorAmbient : m_Config->AmbientSkyColorGradient.Evaluate(time) * intensity;
}

} // namespace Drovik
