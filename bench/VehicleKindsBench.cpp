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
#include "game/world/EntitiesDatabase.h"
#include "tests/game/vehicles/Aircraft.h"
#include "tests/game/vehicles/Riders.h"
#include "tests/harness/TestCar.h"
#include "tests/harness/TestSandbox.h"
#include "tests/support/ManualScene.h"
#include "tests/support/Obstacles.h"

namespace Drovik::Bench {
namespace {

using namespace Engine;
using namespace Testing;
using namespace Testing::Riders;

constexpr float Step = 0.03f;
constexpr int WarmUpSteps = 100, TimedSteps = 400;
constexpr unsigned Workers = 4;
constexpr int Count = 200, OfEachKind = 40;
constexpr float Spacing = 19; ///< metres between two vehicles, enough to drive their circles without meeting
constexpr std::string_view Rotor = "Assets/Sounds/Vehicle/98/Engine.wav",
                           Propeller = "Assets/Sounds/Vehicle/132/Idle.wav";

Vector3 PlaceOf(int index) {
    return Vector3(index % 15 - 7, 0, index / 15 - 7) * Spacing;
}

/// As the registry builds one from its model, with its parts as empty objects, ridden on a circle by its inputs.
/// Without a game there is no server to keep in step with, so the controller's own frame, which only sends its records,
/// is left off; the update system still steps it as it does every vehicle, and the physics' hooks lean and steer it.
Engine::Rigidbody& AddRidden(const Vector3& place, VehicleType type, const std::vector<WheelPlace>& wheels,
                             std::initializer_list<const char*> parts, float mass) {
    SceneObject& object = ObjectAt(place);
    SceneObject& body = SceneObject::Create("Body", &object);
    body.Add<BoxCollider>(Vector3(0.5f, 0.8f, 1.4f), Vector3(0, 0.6f, 0));
    auto& model = object.Add<VehicleModelData>();
    for (const WheelPlace& wheel : wheels) {
        SceneObject& part = SceneObject::Create(std::string(wheel.Name), &object);
        part.SetLocalPosition(wheel.Position);
        AddWheelModel(part);
        model.Transforms.push_back({wheel.Type, part});
    }
    for (const char* name : parts)
        SceneObject::Create(name, &body).SetLocalPosition({0, 1, 0.5f});
    Vehicles::BaseVehicle& vehicle = *Vehicles::VehicleManager::SetupObject(object, type, model);
    vehicle.Bounds = {{-0.4f, 0, -1}, {0.4f, 1.2f, 1}};
    vehicle.SetHandling(RiderHandling(mass));
    vehicle.SetEnabled(false);
    EntitiesDatabase::Get().Vehicles.push_back(&vehicle);
    auto& physics = dynamic_cast<Vehicles::WheeledVehicle&>(vehicle).Physics();
    physics.ThrottleInput = 0.4f;
    physics.SteerInput = 0.6f;
    return vehicle.Rigidbody();
}

struct Kind {
    const char* Name;
    Engine::Rigidbody& (*Add)(const Vector3& place);
};

/// In the order of the columns of the field, which each hold one kind.
const Kind Kinds[]{
    {"bicycles",
     [](const Vector3& place) -> Engine::Rigidbody& {
         return AddRidden(place, VehicleType::Bike, TwoWheels,
                          {"handlebars", "forks_front", "chainset", "pedal_l", "pedal_r"}, 100);
     }},
    {"motorbikes",
     [](const Vector3& place) -> Engine::Rigidbody& {
         return AddRidden(place, VehicleType::Motorbike, TwoWheels,
                          {"handlebars", "mudguard", "forks_front", "forks_rear"}, 200);
     }},
    {"quads",
     [](const Vector3& place) -> Engine::Rigidbody& {
         return AddRidden(place, VehicleType::Quad, FourWheels, {"handlebars", "rear_axle"}, 300);
     }},
    // It lifts off and climbs while it turns on the spot.
    {"helicopters",
     [](const Vector3& place) -> Engine::Rigidbody& {
         auto& helicopter = AddHelicopter(place);
         helicopter.SetEngineState(true);
         helicopter.liftInput = 0.5f;
         helicopter.yawInput = 0.3f;
         return helicopter.Rigidbody();
     }},
    // It runs up northwards on its throttle, as the one ahead of it in its column does, and lifts off.
    {"aeroplanes",
     [](const Vector3& place) -> Engine::Rigidbody& {
         auto& airplane = AddAirplane(place);
         airplane.SetEngineState(true);
         airplane.input.stickyThrottle = 0.3f;
         return airplane.Rigidbody();
     }},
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

/// So that the figure is of vehicles at work, not of ones that stand asleep.
void SayHowTheyMove(const std::vector<Ref<Rigidbody>>& bodies) {
    std::string said;
    for (size_t kind = 0; kind < std::size(Kinds); ++kind) {
        float speed = 0, height = 0;
        int count = 0;
        for (size_t i = kind; i < bodies.size(); i += std::size(Kinds)) {
            if (!bodies[i])
                continue;
            speed += Math::Length(bodies[i]->Velocity());
            height += bodies[i]->Position().y;
            ++count;
        }
        count = std::max(count, 1);
        said += fmt::format("{}{} at {:.1f} m/s, {:.1f} m up", said.empty() ? "" : "; ", Kinds[kind].Name,
                            speed / count, height / count);
    }
    fmt::print("(on average: {})\n", said);
}

constexpr size_t HelicopterColumn = 3; ///< in `Kinds`
constexpr float LiftedOff = 1;         ///< metres above where it stood

/// Until every helicopter is in the air: a step of one that spins up its rotor on the ground is mostly the contact
/// of its body's box with the ground, as of any box left there, which no car's step has.
void LiftOff(ManualScene& scene, const std::vector<Ref<Rigidbody>>& bodies) {
    constexpr int MostSteps = 2000;
    const auto inTheAir = [&] {
        for (size_t i = HelicopterColumn; i < bodies.size(); i += std::size(Kinds)) {
            if (bodies[i] && bodies[i]->Position().y < PlaceOf(static_cast<int>(i)).y + LiftedOff)
                return false;
        }
        return true;
    };
    for (int step = 0; !inTheAir(); ++step) {
        if (step == MostSteps)
            throw Error("The helicopters didn't lift off");
        scene.RunFrame(Step);
    }
}

/// A frame of one step of every kind, `OfEachKind` of each, mixed through the field: bicycles, motorbikes and quads
/// ride circles on a fixed throttle and steer, helicopters, once they have lifted off, climb while turning on the
/// spot, and aeroplanes run up and fly off northwards. The speeds and heights it prints at the end show that none of
/// them stands still.
double Mixed() {
    ManualScene scene;
    Time::SetFixedDeltaTime(Step);
    AddGround();
    // Any sound serves for the kinds' loops.
    const Path sound = ContentFolder() / "resources/Assets/Sounds/Vehicle/Common/DoorOpen.wav";
    for (const std::string_view address : {Vehicles::Bicycle::RollingSoundAddress, Rotor, Propeller})
        Catalog::Add(address, sound);
    std::vector<Ref<Rigidbody>> bodies;
    for (int i = 0; i < OfEachKind * static_cast<int>(std::size(Kinds)); ++i)
        bodies.emplace_back(Kinds[i % std::size(Kinds)].Add(PlaceOf(i)));
    LiftOff(scene, bodies);
    const double seconds = TimeFrames(scene);
    SayHowTheyMove(bodies);
    return seconds;
}

/// Driving circles, as in the wheeled bench.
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
    // The best of several turns each, as the machine's load may change between two of them.
    double mixed = Math::Infinity, cars = Math::Infinity;
    for (int turn = 0; turn < 3; ++turn) {
        mixed = std::min(mixed, Mixed());
        cars = std::min(cars, Cars());
    }
    fmt::print("(200 vehicles of the five kinds take {:.2f} ms a step, and 200 cars {:.2f})\n", mixed * 1000,
               cars * 1000);
    ReportAtMost("vehicles.mixed_vs_cars", mixed / cars, 1.3);
    Jobs::SetParallelism(0);
}

const Benchmark s_VehicleKinds("vehicles", VehicleKinds);

} // namespace
} // namespace Drovik::Bench
