/*
 * Gives a bare model object its physics body, detail levels, wheels and the controller that suits
 * its type. `SetupObject` runs the common steps and then chooses the controller. For wheeled kinds
 * `InstallWheels` must first find wheels in the model, and if there are none the result is null
 * and no controller is added. The controller returned still has to go through
 * `BaseVehicle::Setup`.
 */
#include "engine/base/Log.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshRenderer.h"
#include "game/services/ModelUtils.h"
#include "game/vehicles/VehicleManager.h"
#include "game/vehicles/controllers/Airplane.h"
#include "game/vehicles/controllers/Automobile.h"
#include "game/vehicles/controllers/Bicycle.h"
#include "game/vehicles/controllers/Boat.h"
#include "game/vehicles/controllers/Helicopter.h"
#include "game/vehicles/controllers/Motorbike.h"
#include "game/vehicles/controllers/Quad.h"
#include "game/vehicles/parts/VehicleWheel.h"

namespace Drovik::Vehicles {
namespace {

using Engine::MeshRenderer;
using Engine::SceneObject;
using Part = VehicleModelData::TransformComponentType;

/// The parts that get a ray and a tyre, and whether they steer. Middle wheels only ride along.
constexpr std::pair<Part, bool> PhysicsWheels[]{
    {Part::LeftFrontWheel, true}, {Part::RightFrontWheel, true}, {Part::FrontWheel, true},
    {Part::LeftBackWheel, false}, {Part::RightBackWheel, false}, {Part::RearWheel, false},
};

/// A two-wheeler's front fork is raked back, and its wheel's ray follows it.
constexpr float ForkRake = -30; ///< degrees about x

bool IsTwoWheeler(VehicleType type) {
    return type == VehicleType::Motorbike || type == VehicleType::Bike;
}

// Makes a pivot for the physics at the place of the drawn wheel, which stays where it is in the
// model and is only referred to.
void AddWheel(SceneObject& parent, SceneObject& visual, Part part, bool canSteer, VehicleType type) {
    const Vector3 size = Utils::GetLocalBounds(visual).Size();
    SceneObject& pivot = SceneObject::Create(visual.Name(), &parent);
    // In world space, because the pivot hangs under "Physics Wheels" and the drawn wheel may have
    // another parent.
    pivot.SetPosition(visual.Position());
    if (IsTwoWheeler(type) && part == Part::FrontWheel)
        pivot.SetLocalRotation(Math::Euler(ForkRake, 0, 0));

    WheelPhysics& wheel = pivot.Add<VehicleWheel>().Physics();
    wheel.VisualTransform = visual;
    wheel.CanSteer = canSteer;
    // Both wheels of a two-wheeler stand in one line, so neither belongs to the left or right.
    if (IsTwoWheeler(type))
        wheel.VehicleSide = Side::Center;
    // The height of the drawn wheel is taken as its diameter: 0.7 m gives a radius of 0.343 m. The
    // lower limit keeps a wheel without any height from getting a radius of zero.
    wheel.Radius = std::max(0.01f, size.y / 2 * 0.98f);
    wheel.Width = size.x;
    // The ray must not hit the vehicle's own colliders, which `SetupObject` puts on the vehicle
    // layer. Leaving out water lets the wheels reach the ground beneath it.
    wheel.LayerMask = ~Engine::MaskOf(LayerManager::IgnoreRaycast, LayerManager::Vehicle, LayerManager::VehicleMesh,
                                      LayerManager::Water);
}

/// False if the model has no wheels. The kind decides how they are laid out.
bool InstallWheels(SceneObject& object, const VehicleModelData& modelData, bool useEngine,
                   VehicleType vehicleType = VehicleType::Automobile) {
    SceneObject& wheels = SceneObject::Create("Physics Wheels", &object);
    for (const auto& [type, transform] : modelData.Transforms) {
        // A transform that isn't in the table, such as a middle wheel or a door, gets no physics.
        if (const auto* kind = std::ranges::find(PhysicsWheels, type, &std::pair<Part, bool>::first);
            kind != std::end(PhysicsWheels))
            AddWheel(wheels, *transform, type, kind->second, vehicleType);
    }
    if (wheels.Children().empty())
        return false;
    // Added after the wheels, so that its `Setup` runs with all of them in place.
    object.Add<WheeledVehiclePhysics>().Setup(useEngine);
    return true;
}

/// A ridden kind's controller, on the wheels of its model.
template <class Kind>
BaseVehicle* AddRidden(SceneObject& object, const VehicleModelData& modelData, VehicleType type) {
    return InstallWheels(object, modelData, true, type) ? &object.Add<Kind>() : nullptr;
}

void SetupLODs(SceneObject& object) {
    constexpr float LeastSize = 5;
    const SceneObject* distantObject = object.FindChild("LOD");
    Engine::LodGroup::Level detailed{0.05f}, distant{0.01f};
    // Only a renderer on the "LOD" object itself is distant; one on a child of it counts as
    // detailed. Without such an object the pointer is null and every renderer is detailed.
    for (MeshRenderer* renderer : object.GetAllInChildren<MeshRenderer>())
        (&renderer->Object() == distantObject ? distant : detailed).Renderers.emplace_back(renderer);
    if (!distant.Renderers.empty())
        distant.Renderers.front()->SetEnabled(true);

    auto& group = object.Add<Engine::LodGroup>();
    group.SetLevels({std::move(detailed), std::move(distant)});
    group.Measure();
    // Has to follow `Measure`, which determines the size from the levels. A bicycle measured at 2
    // is raised to 5, so small vehicles are treated by the group as larger ones.
    group.Size = std::max(group.Size, LeastSize);
}

} // namespace

// Null means a wheeled type whose model has no wheels, so the caller must check. An existing rigid
// body is reused, but its mass and interpolation are overwritten.
BaseVehicle* VehicleManager::SetupObject(SceneObject& object, VehicleType type, const VehicleModelData& modelData) {
    auto& body = object.GetOrAdd<Engine::Rigidbody>();
    body.SetMass(1000);
    body.SetInterpolated(true);
    SetupLODs(object);
    for (Engine::Collider* collider : object.GetAllInChildren<Engine::Collider>())
        collider->Object().SetLayer(LayerManager::Vehicle);

    switch (type) {
    case VehicleType::Automobile: return InstallWheels(object, modelData, true) ? &object.Add<Automobile>() : nullptr;
    case VehicleType::Motorbike: return AddRidden<Motorbike>(object, modelData, type);
    case VehicleType::Quad: return AddRidden<Quad>(object, modelData, type);
    case VehicleType::Bike: return AddRidden<Bicycle>(object, modelData, type);
    // The only wheeled kind set up without an engine. The three kinds after it get no wheels here,
    // so they can't fail for lack of them.
    case VehicleType::Trailer: return InstallWheels(object, modelData, false) ? &object.Add<Trailer>() : nullptr;
    case VehicleType::Boat: return &object.Add<Boat>();
    case VehicleType::Airplane: return &object.Add<Airplane>();
    case VehicleType::Helicopter: return &object.Add<Helicopter>();
    default:
        // Relies on `Trailer` being the highest known type. A lower value without a case of its
        // own becomes a plain vehicle with no warning.
        if (type > VehicleType::Trailer)
            Log::Warning("Vehicle {} is of an unknown type {}, and is made a plain vehicle", object.Name(),
                         static_cast<int>(type));
        return &object.Add<BaseVehicle>();
    }
}

} // namespace Drovik::Vehicles
