/*
 * Builds a drivable car out of plain scene objects, for tests of the wheeled physics. A body with
 * a box collider carries four wheel pivots, and the vehicle physics is set up once these exist and
 * is given its handling last. The road's material is loaded separately.
 */
#include "tests/harness/TestCar.h"

#include "engine/assets/Catalog.h"
#include "engine/scene/SceneLocal.h"
#include "tests/harness/TestSandbox.h"
#include "tests/support/Obstacles.h"

namespace Drovik::Testing {

using Engine::SceneObject;

void LoadRoadMaterial() {
    // Holds the material for the current scene after the function returns.
    static Engine::SceneLocal<Engine::Asset<GroundMaterial>> road;
    constexpr std::string_view Address = WheelPhysics::DefaultGroundAddress;
    // The address has to be in the catalog before it can be loaded.
    Engine::Catalog::Add(Address, ContentFolder() / "resources" / Address);
    *road = Engine::Asset<GroundMaterial>::Load(Address).Complete();
}

CommonVehicleHandling CarHandling() {
    return {.Mass = 1500,
            .TractionMultiplier = 0.6f,
            .TractionBias = 0.47f,
            .NumberOfGears = 5,
            .MaxGearVelocity = 160,
            .EngineAcceleration = 30,
            .BrakeDeceleration = 2.4f,
            .BrakeBias = 0.55f,
            .SteeringLock = 35,
            .SuspensionForceLevel = 1,
            .SuspensionUpperLimit = 0.22f,
            .SuspensionLowerLimit = -0.07f,
            .SuspensionBiasBetweenFrontAndRear = 0.5f,
            .MaxSpeedForward = 160};
}

WheeledVehiclePhysics& AddTestCar(const Vector3& ground, const CommonVehicleHandling& handling) {
    constexpr float Radius = 0.33f;
    const Vector3 size{1.8f, 1.2f, 4.5f};
    // The wheels' centres are level with the car's origin, so raising it by 0.33 makes them just
    // touch the ground.
    SceneObject& car = ObjectAt(ground + Math::Up * Radius);
    car.SetLayer(LayerManager::Vehicle);
    car.Add<Engine::Rigidbody>().SetInterpolated(true);
    // The box is 1.2 high around a centre at 0.55, so its underside is 0.05 below the origin, 0.28
    // above the ground.
    car.Add<Engine::BoxCollider>(size, Math::Up * 0.55f);

    for (const Vector3& place : {Vector3(-0.8f, 0, 1.4f), {0.8f, 0, 1.4f}, {-0.8f, 0, -1.4f}, {0.8f, 0, -1.4f}}) {
        auto& wheel = SceneObject::Create("Pivot", &car).Add<WheelPhysics>();
        wheel.Object().SetLocalPosition(place);
        wheel.VisualTransform = SceneObject::Create("Wheel", &car);
        wheel.Radius = Radius;
        // Forward is positive z: the pair at 1.4 steers, and the pair at -1.4 takes the hand
        // brake.
        wheel.CanSteer = place.z > 0;
        wheel.CanHandBrake = place.z < 0;
        // The car itself is on the Vehicle layer, so its wheels don't take its own box for ground.
        wheel.LayerMask = Engine::MaskOf(LayerManager::Default);
    }
    auto& physics = car.Add<WheeledVehiclePhysics>();
    physics.Setup(true);
    ApplyHandling(handling, size, physics);
    return physics;
}

} // namespace Drovik::Testing
