/*
 * Lays tyre marks and hands out shared particle systems for the wheels in the scene. Each update
 * goes through the registered wheels, extends or breaks each one's trail of marks, and then runs
 * its particles. Mark meshes are kept per mark material and stay once made, while particle systems
 * are kept per ground material and counted by reference.
 */
#include "game/vehicles/effects/TireEffects.h"

#include "engine/scene/SceneLocal.h"
#include "game/vehicles/parts/VehicleWheel.h"

namespace Drovik::Vehicles {
namespace {

Engine::SceneLocal<Engine::Ref<TireEffects>> s_Instance;

/// Textures are linked on the main thread, the first time that something draws with them.
void LinkTexture(Engine::Material& material, const std::string& address) {
    // A material that already has a texture keeps it, so where grounds share a material the first
    // one's texture stays.
    if (!address.empty() && !material.MainTexture())
        material.SetTexture("_MainTex", Engine::Asset<Engine::Texture>::Load(address));
}

} // namespace

// At least one segment, as the mark mesh takes its ring's size from this and divides by it to find
// a slot.
TireEffects::TireEffects(const Settings& settings)
    : Config{std::max(settings.MarksLimit, 1), settings.MinDistance, settings.GroundOffset, settings.TextureOffsetY,
             settings.Intensity} {}

TireEffects::TireEffects() : TireEffects(Settings{}) {}

TireEffects* TireEffects::Instance() {
    return s_Instance.Peek() && *s_Instance ? s_Instance->Get() : nullptr;
}

void TireEffects::OnCreate() {
    *s_Instance = this;
}

void TireEffects::OnDestroy() {
    // Clears the entry only if it is still this one, so that a successor isn't dropped.
    if (s_Instance.Peek() && s_Instance->Get() == this)
        *s_Instance = nullptr;
}

void TireEffects::Update() {
    // A copy: a wheel may leave the list while its effects run.
    for (VehicleWheel* wheel : std::vector(EntitiesDatabase::Get().VehicleWheels)) {
        UpdateMarks(*wheel);
        wheel->Particles().Update();
    }
}

void TireEffects::UpdateMarks(VehicleWheel& wheel) {
    const WheelPhysics& physics = wheel.Physics();
    const GroundMaterial* ground = physics.GroundMaterial();
    if (!physics.IsGrounded() || physics.HitBody() || !ground || !ground->TireMarksMaterial) {
        // Ends the trail, so that the next mark doesn't join up across the gap.
        wheel.LastTireMarksIndex = -1;
        return;
    }
    if (ground->TireMarksMaterial.get() != wheel.LastTireMarksMaterial) {
        // An index counts within one mesh, and each mark material has its own, so the old index
        // would point at some other trail's point.
        wheel.LastTireMarksIndex = -1;
        wheel.LastTireMarksMaterial = ground->TireMarksMaterial.get();
    }
    // A slip of 1 or less leaves no mark, 3 gives 0.5, and 5 or more gives 1.
    const float skid = Math::Clamp01((physics.CombinedTireSlip - 1) * 0.25f);
    // The upper limit is kept from going below 0, as std::clamp is undefined when its limits are
    // reversed.
    const float pressure = std::clamp(physics.DownforceRatio * 0.5f, 0.f, std::max(Config.Intensity, 0.f));
    const WheelHit& hit = physics.Hit();
    wheel.LastTireMarksIndex = MarksMesh(*ground).AddMark(hit.GroundPoint, hit.Normal, pressure, skid, physics.Width,
                                                          wheel.LastTireMarksIndex);
}

TireMarksMesh& TireEffects::MarksMesh(const GroundMaterial& material) {
    Engine::Ref<TireMarksMesh>& mesh = m_TireMarksMeshes[material.TireMarksMaterial.get()];
    if (!mesh) {
        LinkTexture(*material.TireMarksMaterial, material.TireMarksTexture);
        mesh = Engine::SceneObject::Create("Tire Marks Mesh", &Object()).Add<TireMarksMesh>(material.TireMarksMaterial);
    }
    return *mesh;
}

Engine::ParticleSystem* TireEffects::CreateParticleSystem(const GroundMaterial& material) {
    if (!material.ParticleSystem)
        return nullptr;
    // Keyed by address, so the ground material must stay in place while references are held.
    PoolItem& item = m_ParticleSystems[&material];
    if (!item.Component) {
        LinkTexture(*material.ParticleSystem->Material, material.ParticlesTexture);
        item.Component = Engine::SceneObject::Create(material.ParticleSystem->Name, &Object())
                             .Add<Engine::ParticleSystem>(material.ParticleSystem);
        item.References = 0;
    }
    ++item.References;
    return item.Component.Get();
}

void TireEffects::RemoveParticleSystem(const GroundMaterial& material) {
    const auto item = m_ParticleSystems.find(&material);
    if (!material.ParticleSystem || item == m_ParticleSystems.end())
        return;
    // With three wheels on one ground, the first two calls stop here and the third destroys the
    // system.
    if (--item->second.References > 0)
        return;
    if (item->second.Component)
        item->second.Component->Object().Destroy();
    m_ParticleSystems.erase(item);
}

} // namespace Drovik::Vehicles
