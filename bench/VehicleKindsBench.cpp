#include "bench/Bench.h"
#include "engine/assets/Catalog.h"
#include "engine/async/Jobs.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/physics/vehicles/WheeledVehiclePhysicsSystem.h"
#include "game/vehicles/VehicleManager.h"
#include "game/vehicles/VehicleUpdateSystem.h"
#include "game/vehicles/controllers/Bicycle.h"
#include "tests/game/vehicles/Aircraft.h"
#include "tests/harness/TestCar.h"
#include "tests/harness/TestSandbox.h"
#include "tests/support/ManualScene.h"
#include "tests/support/Obstacles.h"

namespace Drovik::Bench {
namespace {

using namespace Engine;
using namespace Testing;
using Part = Vehicles::VehicleModelData::TransformComponentType;

constexpr float Step = 0.03f;
constexpr int WarmUpSteps = 100, TimedSteps = 400;
constexpr unsigned Workers = 4;
constexpr int Count = 200, OfEachKind = 40;
constexpr float Spacing = 19; ///< metres between two vehicles, enough to drive their circles without meeting
constexpr float WheelRadius = 0.3f;
constexpr std::string_view Rotor = "Assets/Sounds/Vehicle/98/Engine.wav", Propeller = "Assets/Sounds/Vehicle/132/Idle.wav";

Vector3 PlaceOf(int index) {
    return Vector3(index % 15 - 7, 0, index / 15 - 7) * Spacing;
}

struct Wheel {
    const char* Name;
    Part Type;
    Vector3 Position;
};

const std::vector<Wheel> TwoWheels{{"wheel_front", Part::FrontWheel, {0, WheelRadius, 0.7f}},
                                   {"wheel_rear", Part::RearWheel, {0, WheelRadius, -0.7f}}};
const std::vector<Wheel> FourWheels{{"wheel_lf_dummy", Part::LeftFrontWheel, {-0.5f, WheelRadius, 0.6f}},
                                    {"wheel_rf_dummy", Part::RightFrontWheel, {0.5f, WheelRadius, 0.6f}},
                                    {"wheel_lb_dummy", Part::LeftBackWheel, {-0.5f, WheelRadius, -0.6f}},
                                    {"wheel_rb_dummy", Part::RightBackWheel, {0.5f, WheelRadius, -0.6f}}};

CommonVehicleHandling RiderHandling(float mass) {
    return {.Mass = mass,
            .TractionMultiplier = 1,
            .TractionBias = 0.48f,
            .NumberOfGears = 4,
            .MaxGearVelocity = 45,
            .EngineAcceleration = 20,
            .DriveType = DriveType::RWD,
            .BrakeDeceleration = 8,
            .BrakeBias = 0.5f,
            .SteeringLock = 30,
            .SuspensionForceLevel = 1,
            .SuspensionDampingLevel = 0.1f,
            .SuspensionUpperLimit = 0.12f,
            .SuspensionLowerLimit = -0.12f,
            .SuspensionBiasBetweenFrontAndRear = 0.5f,
            .MaxSpeedForward = 40};
}

/// As the registry builds one from its model, with its parts as empty objects. Without a game there is no network to
/// keep in step with, so the controller's own frame is left off; the physics' hooks ride it all the same.
void AddRidden(const Vector3& place, VehicleType type, const std::vector<Wheel>& wheels,
               std::initializer_list<const char*> parts, float mass) {
    SceneObject& object = ObjectAt(place);
    SceneObject& body = SceneObject::Create("Body", &object);
    body.Add<BoxCollider>(Vector3(0.5f, 0.8f, 1.4f), Vector3(0, 0.6f, 0));
    auto& model = object.Add<Vehicles::VehicleModelData>();
    for (const Wheel& wheel : wheels) {
        SceneObject& part = SceneObject::Create(wheel.Name, &object);
        part.SetLocalPosition(wheel.Position);
        MeshData size;
        size.Vertices = {{{-0.1f, -WheelRadius, -WheelRadius}}, {{0.1f, WheelRadius, WheelRadius}}};
        part.Add<MeshRenderer>(std::make_shared<Mesh>(std::move(size)));
        model.Transforms.push_back({wheel.Type, part});
    }
    for (const char* name : parts)
        SceneObject::Create(name, &body).SetLocalPosition({0, 1, 0.5f});
    Vehicles::BaseVehicle& vehicle = *Vehicles::VehicleManager::SetupObject(object, type, model);
    vehicle.Bounds = {{-0.4f, 0, -1}, {0.4f, 1.2f, 1}};
    vehicle.SetHandling(RiderHandling(mass));
    vehicle.SetEnabled(false);
    auto& physics = dynamic_cast<Vehicles::WheeledVehicle&>(vehicle).Physics();
    physics.ThrottleInput = 0.4f;
    physics.SteerInput = 0.6f;
}

/// A kind at a place.
using AddKind = void (*)(const Vector3& place);

const AddKind Kinds[]{
    [](const Vector3& place) {
        AddRidden(place, VehicleType::Bike, TwoWheels, {"handlebars", "forks_front", "chainset", "pedal_l", "pedal_r"},
                  100);
    },
    [](const Vector3& place) {
        AddRidden(place, VehicleType::Motorbike, TwoWheels, {"handlebars", "mudguard", "forks_front", "forks_rear"},
                  200);
    },
    [](const Vector3& place) {
        AddRidden(place, VehicleType::Quad, FourWheels, {"handlebars", "rear_axle"}, 300);
    },
    [](const Vector3& place) {
        auto& helicopter = AddHelicopter(place);
        helicopter.SetEngineState(true);
        helicopter.liftInput = 0.5f;
        helicopter.yawInput = 0.3f;
    },
    [](const Vector3& place) { AddAirplane(place).SetEngineState(true); },
};

double TimeFrames(ManualScene& scene) {
    scene.RunFrame(Step / 2); // so that rounding never moves a step into another frame
    for (int i = 0; i < WarmUpSteps; ++i)
        scene.RunFrame(Step);
    return MedianSeconds(TimedSteps, [&] { scene.RunFrame(Step); });
}

void AddGround() {
    LoadRoadMaterial();
    SceneObject& systems = SceneObject::Create("Systems");
    systems.Add<WheeledVehiclePhysicsSystem>();
    systems.Add<Vehicles::VehicleUpdateSystem>();
    AddBox({0, -1, 0}, {2000, 2, 2000});
}

/// A frame of one step of every kind, `OfEachKind` of each, mixed through the field.
double Mixed() {
    ManualScene scene;
    Time::SetFixedDeltaTime(Step);
    AddGround();
    // Any sound serves for the kinds' loops.
    const Path sound = ContentFolder() / "resources/Assets/Sounds/Vehicle/Common/DoorOpen.wav";
    for (const std::string_view address : {Vehicles::Bicycle::RollingSoundAddress, Rotor, Propeller})
        Catalog::Add(address, sound);
    for (int i = 0; i < OfEachKind * static_cast<int>(std::size(Kinds)); ++i)
        Kinds[i % std::size(Kinds)](PlaceOf(i));
    return TimeFrames(scene);
}

double Cars() {
    ManualScene scene;
    Time::SetFixedDeltaTime(Step);
    AddGround();
    for (int i = 0; i < Count; ++i) {
        WheeledVehiclePhysics& car = AddTestCar(PlaceOf(i));
        car.ThrottleInput = 0.4f;
        car.SteerInput = 1;
    }
    return TimeFrames(scene);
}

void VehicleKinds() {
    Jobs::SetParallelism(Workers);
    const double mixed = Mixed(), cars = Cars();
    fmt::print("(200 of every kind take {:.2f} ms a step, and 200 cars {:.2f})\n", mixed * 1000, cars * 1000);
    ReportAtMost("vehicles.mixed_vs_cars", mixed / cars, 1.3);
    Jobs::SetParallelism(0);
}

const Benchmark s_VehicleKinds("vehicles", VehicleKinds);

} // namespace
} // namespace Drovik::Bench
