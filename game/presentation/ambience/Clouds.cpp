#include "game/presentation/ambience/Clouds.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/core/Loader.h"
#include "game/core/Settings.h"
#include "game/presentation/ambience/CloudShader.h"
#include "game/presentation/ambience/ParticleReader.h"
#include "game/presentation/ambience/Sky.h"
#include "game/presentation/ambience/WorldTime.h"

namespace Drovik {
namespace {

constexpr std::string_view TemplateAddress = "Assets/Models/Effects/Clouds/ParticleClouds.glb";
constexpr std::string_view InstanceName = "ParticleClouds";
/// Of the far clip distance, so that the farthest puffs are still drawn.
constexpr float DomeShare = 0.9f;

Engine::Ref<Clouds> s_Instance;

} // namespace

void Clouds::SetActive(bool active) {
    if (s_Instance)
        s_Instance->Object().SetActive(active);
}

Clouds* Clouds::Instance() {
    return s_Instance.Get();
}

void Clouds::OnCreate() {
    s_Instance = this;
    RegisterParticleReader();
    // After the rig has placed the camera, so that the dome is where the camera is in this very frame.
    Engine::Scene::Current().On(Engine::Phase::CameraRig).Subscribe(*this, &Clouds::FollowCamera);
    Load();
}

Engine::Task<> Clouds::Load() {
    co_await Loader::WaitForLoadedCatalogs();
    LoadAssets();
    WorldTime::OnTimeUpdate().Subscribe(*this, [this] {
        m_Colored = false;
        UpdateColor();
    });
    Settings::UpdateClouds();
}

Engine::Task<> Clouds::LoadAssets() {
    m_Template = co_await Engine::Asset<Engine::Model>::Load(std::string(TemplateAddress));
    Engine::SceneObject& instance = m_Template->Instantiate(&Object());
    instance.SetName(std::string(InstanceName));
    instance.SetLocalPose({}, {});
    instance.ForEachInTree([&](Engine::SceneObject& part) {
        if (auto* system = part.Get<Engine::ParticleSystem>(); system && !m_ParticleSystem)
            m_ParticleSystem = system;
    });
    if (!m_ParticleSystem)
        throw Error("\"{}\" has no particle system", TemplateAddress);
    m_Material = m_ParticleSystem->Settings().Material;
    // Named by the template; this use also keeps the linker from leaving it out, when it couldn't be found.
    if (&m_Material->GetShader() != &CloudShader)
        Log::Warning("The clouds aren't drawn with \"{}\"", CloudShader.Source().Name);
    m_WeatherConfig = co_await LoadAmbienceConfig<WeatherConfig>("ClearSky");
    m_Loaded = true;
    // At once, not at the next change of the clock, which may be long in coming.
    UpdateColor();
    Settings::UpdateClouds();
}

void Clouds::FollowCamera() {
    const Engine::Camera* camera = Engine::Camera::Main();
    const SkyConfig* sky = Sky::Config();
    if (!Object().IsActiveInHierarchy() || !m_Loaded || !sky || !camera || !m_ParticleSystem)
        return;
    if (!m_Colored)
        UpdateColor();

    const float dome = DomeShare * camera->FarClip;
    if (!std::isfinite(dome) || !(dome > 0))
        return;
    Object().SetPosition(camera->Object().Position());
    Object().SetLocalScale(Vector3(dome));
    Engine::SceneObject& layer = m_ParticleSystem->Object();
    const Vector3 at = layer.Position();
    const float height = Object().Scale().y * sky->Clouds.Height;
    if (std::isfinite(height))
        layer.SetPosition({at.x, height, at.z});
}

void Clouds::UpdateColor() {
    const SkyConfig* sky = Sky::Config();
    if (!m_Loaded || !sky)
        return;
    const Color color = sky->Clouds.Color.Evaluate(WorldTime::SolarTime());
    const WeatherCloudsSettings& weather = m_WeatherConfig->Clouds;
    m_Material->SetMainColor(
        {color.r * weather.Brightness, color.g * weather.Brightness, color.b * weather.Brightness, weather.Alpha});
    m_Colored = true;
}

} // namespace Drovik
