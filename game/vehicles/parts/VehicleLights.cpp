/*
 * Switches a wheeled vehicle's lamps, both their glowing materials and their spot lights.
 * Materials arrive through the vehicle's setup event and spot lights through CreateHeadLights and
 * CreateTailLights; both are gathered by type in m_LightsByType. SetLightStatus is the one place
 * that switches a type. SetEnabled calls it for the head lights, while Update calls it for the
 * rear lamps when braking changes or a head light switch forces it. Culling reaches the spot
 * lights separately, through OnLightsCulled.
 */
#include "game/vehicles/parts/VehicleLights.h"

#include "engine/assets/Asset.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneLocal.h"
#include "game/core/Systems.h"
#include "game/services/ModelUtils.h"
#include "game/vehicles/controllers/Automobile.h"

namespace Drovik::Vehicles {
namespace {

using Engine::SceneObject;
using VisualType = VehicleModelData::VisualComponentType;

constexpr std::string_view LightsOnTextureAddress =
    "Assets/Textures/Vehicles/Low Quality/vehicle/vehiclelightson128.tga";

constexpr float HeadLightAdvance = 0.2f;                  ///< metres from the model's transform to the lamp's face
constexpr float TailLightSetback = 0.175f;                ///< metres
constexpr float HeadSpotAngle = 100, TailSpotAngle = 160; ///< degrees
constexpr float EmissionScale = 6;
constexpr float RearGlow = 0.2f;    ///< of the rear lamps while the head lights are on
constexpr float CullingRadius = 25; ///< metres

/// The material claims; flashers are claimed but nothing switches them.
const std::pair<VisualType, VehicleLightType> ClaimedTypes[] = {
    {VisualType::BrakeLights, VehicleLightType::Brake},
    {VisualType::HeadLeftLights, VehicleLightType::HeadLeft},
    {VisualType::HeadRightLights, VehicleLightType::HeadRight},
    {VisualType::LeftFlash, VehicleLightType::None},
    {VisualType::RightFlash, VehicleLightType::None},
};

/// Released with the scene, so that the texture isn't reported as leaked at exit.
Engine::SceneLocal<Engine::Asset<Engine::Texture>> s_LightsOnTexture;

bool IsHeadLight(VehicleLightType type) {
    return type == VehicleLightType::HeadLeft || type == VehicleLightType::HeadRight;
}

/// The right side's transform stays where it is; its mirror image goes to the left.
SceneObject& CreateMirrored(std::string name, const SceneObject& transform) {
    // Negating the local x mirrors across the parent's middle plane: (0.7, 0.5, 2) goes to (-0.7,
    // 0.5, 2). The rotation is copied as it is.
    SceneObject& mirrored = SceneObject::Create(std::move(name), transform.Parent());
    mirrored.SetLocalPose(transform.LocalPosition() * Vector3(-1, 1, 1), transform.LocalRotation());
    return mirrored;
}

// The direction is in the parent's space, the same as LocalPosition, so the two can be added
// directly.
Vector3 LocalForward(const SceneObject& transform) {
    return transform.LocalRotation() * Math::Forward;
}

} // namespace

// Has to be finished before a lamp first glows, because SetLightStatus hands this texture to each
// glowing material.
Engine::Task<> VehicleLights::Initialize() {
    *s_LightsOnTexture = co_await Engine::Asset<Engine::Texture>::Load(LightsOnTextureAddress);
}

void VehicleLights::OnCreate() {
    m_Vehicle = Object().Get<WheeledVehicle>();
    if (!m_Vehicle)
        throw Error("Vehicle lights need a wheeled vehicle on {}", Object().Name());
    // Materials that were set up before this subscription are not claimed.
    m_Vehicle->SetupMaterialEvent.Subscribe(*this, &VehicleLights::SetupMaterialProcess);
}

void VehicleLights::SetupMaterialProcess(VisualType type, std::shared_ptr<Engine::Material>& material,
                                         const MaterialSlot&) {
    const auto claim = std::ranges::find(ClaimedTypes, type, &std::pair<VisualType, VehicleLightType>::first);
    if (claim == std::end(ClaimedTypes))
        return;
    // The parameter is a reference, so the vehicle goes on with the copy as well. Without it a
    // glow would show on everything that shares the material.
    material = material->Copy();
    // The first claim of a type creates its record. Both flashers land in the one for `None`.
    m_LightsByType[claim->second].Materials.push_back(material);
}

void VehicleLights::CreateHeadLights(SceneObject& transform) {
    // Moved before it is mirrored, so that the left lamp gets the same advance. Facing along z, a
    // lamp at z 2 ends up at 2.2.
    transform.SetLocalPosition(transform.LocalPosition() + LocalForward(transform) * HeadLightAdvance);
    CreateLight(CreateMirrored("headlights", transform), VehicleLightType::HeadLeft);
    CreateLight(transform, VehicleLightType::HeadRight);
}

void VehicleLights::CreateTailLights(SceneObject& transform) {
    // Both arguments are worked out before the pose changes, so the setback follows the original
    // forward: z -2 becomes -2.175. The half turn then makes the lamp shine to the rear.
    transform.SetLocalPose(transform.LocalPosition() - LocalForward(transform) * TailLightSetback,
                           transform.LocalRotation() * Math::Euler(0, 180, 0));
    // Left and right share one type, since they are switched together.
    CreateLight(CreateMirrored("taillights", transform), VehicleLightType::Brake);
    CreateLight(transform, VehicleLightType::Brake);
}

void VehicleLights::CreateLight(SceneObject& transform, VehicleLightType type) {
    const bool head = IsHeadLight(type);
    Engine::Light& light = transform.Add<Engine::Light>(Engine::LightKind::Spot);
    light.SpotAngle = head ? HeadSpotAngle : TailSpotAngle;
    light.Intensity = head ? HeadLightIntensity : BrakeLightIntensity;
    light.Range = head ? HeadLightRange : BrakeLightRange;
    light.Tint = head ? Color(1) : Color(1, 0, 0, 1);
    light.SetEnabled(false);
    m_LightsByType[type].Lights.emplace_back(light);

    // The first registration of an owner stands; a later one is ignored.
    m_Culling = Systems::LightsCulling();
    // The callback holds `this`, which is why OnDestroy must take the object out again.
    m_Culling->AddObject(*this, m_Vehicle->TransformCache().Position, CullingRadius,
                         [this](bool culled) { OnLightsCulled(culled); });
}

void VehicleLights::SetEnabled(bool enabled) {
    m_State = enabled;
    // The rear glow depends on m_State but is applied only on a change of braking; the flag makes
    // the next Update apply it anyway. A vehicle without an engine doesn't get that far.
    m_ForceUpdate = true;
    const LightStatusType status = enabled ? LightStatusType::Enabled : LightStatusType::Disabled;
    SetLightStatus(VehicleLightType::HeadLeft, status, 1);
    SetLightStatus(VehicleLightType::HeadRight, status, 1);
}

void VehicleLights::SetLightStatus(VehicleLightType type, LightStatusType status, float intensity) {
    // Looked up with find, because `[]` would add an empty record for a type the model lacks.
    const auto found = m_LightsByType.find(type);
    if (found == m_LightsByType.end())
        return;
    VehicleLight& lights = found->second;
    for (const auto& material : lights.Materials) {
        const bool glows = status != LightStatusType::Disabled;
        material->SetKeyword("_EMISSION", glows);
        if (glows) {
            // An intensity of 1 gives a colour of 6, and the rear glow of 0.2 gives 1.2.
            material->SetVector("_EmissionColor", Color(EmissionScale * intensity));
            material->SetTexture("_EmissionMap", s_LightsOnTexture->Share());
            Utils::SetMaterialRenderQueue(*material, MaterialRenderQueue::Others);
        } else {
            // A lamp that goes dark returns to the queue its shader features call for, not to a
            // remembered one.
            Utils::SetMaterialRenderQueue(*material, material->HasKeyword("_REFLECTIONS")
                                                         ? MaterialRenderQueue::Reflections
                                                         : MaterialRenderQueue::Default);
        }
    }
    const float strength = IsHeadLight(type) ? HeadLightIntensity : BrakeLightIntensity;
    for (LightShell& shell : lights.Lights) {
        // `Emission` leaves the spot lights off although the materials glow.
        shell.SetActive(status == LightStatusType::Enabled);
        if (auto* light = shell.As<Engine::Light>()) {
            // Both values come from the same product, so a dimmer light also reaches less far: a
            // brake light at 1 gets 2 for each, at 0.2 it gets 0.4.
            light->Intensity = strength * intensity;
            light->Range = strength * intensity;
        }
    }
}

const VehicleLights::VehicleLight& VehicleLights::Of(VehicleLightType type) const {
    // Shared by all callers, so the returned reference stays valid for a missing type too. A
    // reference to a real record holds until OnDestroy clears the map.
    static const VehicleLight none;
    const auto found = m_LightsByType.find(type);
    return found == m_LightsByType.end() ? none : found->second;
}

void VehicleLights::Update() {
    // Every kind with lights keeps its sphere with it, a trailer and a bicycle too; only one with an engine brakes.
    if (m_Culling)
        m_Culling->SetPosition(*this, m_Vehicle->TransformCache().Position);
    const IEngine* engine = m_Vehicle->EngineSwitch();
    if (!engine)
        return;
    // With the engine off the brake lights stay dark even if the brake is held.
    const bool braking = engine->EngineState() && m_Vehicle->IsBrake();
    // Runs every frame, so the materials are touched only when something changed.
    if (braking != m_LastBrakeStatus || m_ForceUpdate)
        ApplyBrakeLights(braking);
    m_LastBrakeStatus = braking;
    m_ForceUpdate = false;
}

// Braking wins over the glow: full strength with spot lights while braking, otherwise a weak glow
// without them if the head lights are on, and dark if they aren't.
void VehicleLights::ApplyBrakeLights(bool braking) {
    if (braking)
        SetLightStatus(VehicleLightType::Brake, LightStatusType::Enabled, 1);
    else
        SetLightStatus(VehicleLightType::Brake, m_State ? LightStatusType::Emission : LightStatusType::Disabled,
                       RearGlow);
}

void VehicleLights::OnLightsCulled(bool culled) {
    for (auto& [type, lights] : m_LightsByType) {
        for (LightShell& shell : lights.Lights)
            shell.SetCulled(culled);
    }
}

void VehicleLights::OnDestroy() {
    if (m_Culling) // the scene may be closing, with the system gone first
        m_Culling->RemoveObject(*this);
    // Lets go of the material copies and the light shells.
    m_LightsByType.clear();
}

} // namespace Drovik::Vehicles
