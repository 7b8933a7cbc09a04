/*
 * Turns a freshly made model object into a working vehicle. `Setup` records what the vehicle is,
 * measures it, and has `InstallParts` walk the model's transforms to make doors, seats, bonnet and
 * boot. Handling, materials, floating and colours follow. The spawn pose comes late because the
 * bounds and the seats' sides are worked out at the origin. A missing or unsuitable handling
 * record stops the work halfway, with the parts already attached.
 */
#include "engine/base/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Game.h"
#include "game/core/LayerManager.h"
#include "game/services/ModelUtils.h"
#include "game/vehicles/BaseVehicle.h"

namespace Drovik::Vehicles {
namespace {

using Engine::SceneObject;
using Visuals = std::span<const VehicleModelData::VisualComponentData>;

constexpr Engine::PhysicsMaterial BodyPhysicMaterial{.StaticFriction = 0.5f,
                                                     .DynamicFriction = 0.5f,
                                                     .FrictionCombine = Engine::PhysicsMaterial::Combine::Multiply,
                                                     .BounceCombine = Engine::PhysicsMaterial::Combine::Multiply};

// `material` is a local pointer that the handlers may swap, so a replacement reaches the renderer
// only through the write back. Empty slots raise no event.
void OfferMaterials(Visuals visuals, const BaseVehicle::HandleMaterialEvent& event) {
    for (const auto& visual : visuals) {
        for (const MaterialSlot& slot : visual.Materials) {
            if (auto material = slot.Renderer->MaterialAt(slot.Index)) {
                event.Raise(visual.Type, material, slot);
                slot.Renderer->SetMaterial(slot.Index, std::move(material));
            }
        }
    }
}

// Needs `VehicleAnimationGroup::LoadAll` to have run: before that even the default group is
// missing and the result is null, which `AnimationGroup()` would dereference.
const VehicleAnimationGroup* AnimationGroupOf(const VehicleDefinition& definition) {
    if (const auto* group = VehicleAnimationGroup::Find(definition.AnimGroup))
        return group;
    Log::Warning("Not found vehicle animation group: {}", definition.AnimGroup);
    return VehicleAnimationGroup::Find(VehicleAnimationGroup::DefaultName);
}

/// Which front door serves a front seat depends on the side that the car is driven from.
int DoorIndexOf(const VehicleSeat& seat) {
    // In a car driven from the right, seat 0 gets door 1, and seat 1, on the left, gets door 0.
    // Rear seats have the same numbers as their doors.
    if (seat.Index() == 0)
        return seat.Side() == VehiclePartSide::Right ? 1 : 0;
    if (seat.Index() == 1)
        return seat.Side() == VehiclePartSide::Left ? 0 : 1;
    return seat.Index();
}

} // namespace

bool BaseVehicle::Setup(const CreateVehicleParams& params, const VehicleDefinition& modelInfo,
                        VehicleModelData& modelData) {
    ID = params.ID;
    m_ModelInfo = &modelInfo;
    m_ModelData = modelData;
    Object().SetName(modelInfo.Name);
    Object().SetLayer(LayerManager::Vehicle);

    const SceneObject* frames = Object().FindChild("Frames");
    Bounds = Utils::GetLocalBounds(frames ? *frames : Object());
    CollidersBounds = Utils::GetCollidersLocalBounds(Object());
    m_AnimationGroup = AnimationGroupOf(modelInfo);
    // Needs `m_ModelInfo` and `m_ModelData`: the vehicle's type decides which transforms are seats
    // and whether one transform makes one seat or two.
    InstallParts();

    const CommonVehicleHandling* handling = Handlings::Find(modelInfo.Handling);
    if (!handling)
        Game::SendWarning("Could not find handling: {}", modelInfo.Handling);
    if (!handling || !SetHandling(*handling))
        return false;

    for (Engine::Collider* collider : Object().GetAllInChildren<Engine::Collider>())
        collider->SetMaterial(BodyPhysicMaterial);
    SetupMaterials(modelData.Visuals);
    SetupVehicleBuoyancy();
    // Subscribed before the pose is set, so that a vehicle placed straight into water has its
    // first contacts counted.
    RouteWaterContacts();
    m_Paint.SetFirstColor(params.FirstColor);
    m_Paint.SetSecondColor(params.SecondColor);

    Object().SetPose(params.Position, Math::Euler(0, params.Rotation, 0));
    m_Rigidbody->SetConstraints(RigidbodyConstraints);
    // Must follow the pose, or the workers' first look at the transform would find the vehicle at
    // the origin.
    CacheMainThreadData();
    m_Mods = std::make_unique<VehicleMods>(*this);
    return true;
}

VehicleType BaseVehicle::Type() const {
    return m_ModelInfo->Type;
}

bool BaseVehicle::HasTruckSaddle() const {
    return m_ModelInfo->Features.contains(VehicleFeatures::TruckSaddle);
}

bool BaseVehicle::HasOppositeSeat() const {
    using enum VehicleType;
    return Type() != Motorbike && Type() != Quad && Type() != Bike && Type() != Boat;
}

void BaseVehicle::InstallParts() {
    // An `InstallComponent` override can't look up its own component in `TransformsMap`, which is
    // filled just after the call. If a type occurs twice, the map keeps the later one.
    for (const auto& component : m_ModelData->Transforms) {
        InstallComponent(component);
        m_ModelData->TransformsMap[component.Type] = component.Transform;
    }
    // Each pair is taken once, so four doors give six pairs. Without this, neighbouring doors
    // could push each other as they swing.
    for (auto door = Doors.begin(); door != Doors.end(); ++door) {
        for (auto other = std::next(door); other != Doors.end(); ++other)
            IgnoreCollisions(door->second->Colliders(), other->second->Colliders());
    }
    // A separate pass, because the model may list a seat before its door. A seat without a
    // matching door, such as a rear seat in a two-door car, gets no link.
    for (const auto& [index, seat] : Seats) {
        if (const auto door = Doors.find(DoorIndexOf(*seat)); door != Doors.end()) {
            seat->Door = door->second;
            door->second->Seat = seat;
        }
    }
}

void BaseVehicle::InstallComponent(const VehicleModelData::TransformComponentData& component) {
    SceneObject& object = *component.Transform;
    // The door test comes first and a negative index means "not a door". Odd indices are on the
    // right, so 1 and 3 are right doors and 0 and 2 left ones. A type that matches no branch is
    // ignored.
    if (const int door = VehicleModelData::GetDoorIndex(component.Type); door >= 0)
        Doors[door] = object.Add<VehicleDoor>(door % 2 ? VehiclePartSide::Right : VehiclePartSide::Left);
    else if (const uint8_t seat = VehicleModelData::GetSeatIndex(Type(), component.Type);
             seat != VehicleModelData::NoSeat)
        InstallSeat(object, seat);
    else if (component.Type == VehicleModelData::TransformComponentType::Bonnet)
        Bonnet = object.Add<VehicleBonnet>();
    else if (component.Type == VehicleModelData::TransformComponentType::Boot)
        Boot = object.Add<VehicleBoot>();
}

// For paired seats `index` is the higher of the row: 1 makes seats 0 and 1, and 3 makes seats 2
// and 3.
void BaseVehicle::InstallSeat(SceneObject& object, uint8_t index) {
    using enum VehiclePartSide;
    if (!HasOppositeSeat()) {
        Seats[index] = object.Add<VehicleSeat>(None, index);
        return;
    }
    // The model has only the passenger's side of each row.
    SceneObject& mirrored = SceneObject::Create(object.Name(), object.Parent());
    // Mirrored across the parent's x = 0 plane: a seat at x = 0.4 gets its twin at x = -0.4. The
    // twin's side is then measured, and the original takes the opposite one.
    mirrored.SetLocalPose(object.LocalPosition() * Vector3(-1, 1, 1), object.LocalRotation());
    const VehiclePartSide side = GetRelativeSide(mirrored.Position());
    Seats[index - 1] = mirrored.Add<VehicleSeat>(side, index - 1);
    Seats[index] = object.Add<VehicleSeat>(side == Left ? Right : Left, index);
}

void BaseVehicle::SetupMaterials(Visuals visuals) const {
    OfferMaterials(visuals, SetupMaterialEvent);
}

void BaseVehicle::RemoveMaterials(Visuals visuals) const {
    OfferMaterials(visuals, RemoveMaterialEvent);
}

} // namespace Drovik::Vehicles
