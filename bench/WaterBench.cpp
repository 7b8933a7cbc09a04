#include "bench/Bench.h"
#include "engine/async/Jobs.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/LayerManager.h"
#include "game/physics/Buoyancy.h"
#include "game/physics/vehicles/WheeledVehiclePhysicsSystem.h"
#include "game/vehicles/controllers/Boat.h"
#include "game/world/water/WaterShader.h"
#include "tests/harness/TestCar.h"
#include "tests/support/ManualScene.h"
#include "tests/support/Obstacles.h"

namespace Drovik::Bench {
namespace {

using namespace Engine;
using namespace Testing;

constexpr float Step = 0.03f;
constexpr int WarmUpSteps = 100, TimedSteps = 400;
constexpr unsigned Workers = 4;
constexpr float Spacing = 15; ///< metres between two boats or cars

/// One that no server hears of.
struct LoneBoat final : Vehicles::Boat {
    void SendUnoccupiedSyncData() override {}
};

Vector3 PlaceOf(int index) {
    return Vector3(index % 15 - 7, 0, index / 15 - 7) * Spacing;
}

/// A rolling sea wide enough for all.
void AddSea() {
    SceneObject& object = ObjectAt({});
    object.SetLayer(LayerManager::Water);
    auto material = std::make_shared<Material>(Tidewell::WaterShader);
    material->SetFloat("_WaveCount", 2);
    material->SetFloat("_Speed", 1);
    material->SetFloat("_WaveSpeed", 1);
    material->SetFloat("_WaveDistance", 0.8f);
    material->SetFloat("_WaveSteepness", 0.2f);
    material->SetVector("_WaveDirection", {1, 1, 1, 1});
    object.Add<MeshRenderer>(nullptr, MaterialList{material});
    constexpr float Size = 1000;
    object.Add<BoxCollider>(Vector3(Size, 100, Size), Vector3(0, -50, 0)).SetTrigger(true);
    const auto corner = [](float x, float z) { return WaterPlane::Point{{x, 0, z}, {}, 1}; };
    constexpr float Half = Size / 2;
    object.Add<Tidewell::WaterObject>(std::make_shared<WaterPlane>(
        1, WaterPlane::Corners{corner(Half, Half), corner(-Half, Half), corner(Half, -Half), corner(-Half, -Half)}));
    SceneObject::Create("Water Settings").Add<BuoyancySettings>();
}

void AddBoat(const Vector3& place) {
    SceneObject& object = ObjectAt(place);
    object.SetName("dinghy");
    object.SetLayer(LayerManager::Vehicle);
    object.Add<Rigidbody>();
    object.Add<BoxCollider>(Vector3(2, 1, 4.5f));
    auto& boat = object.Add<LoneBoat>();
    boat.CollidersBounds = boat.Bounds = Bounds::FromCenter({}, {2, 1, 4.5f});
    boat.RouteWaterContacts();
}

double TimeFrames(ManualScene& scene) {
    scene.RunFrame(Step / 2); // so that rounding never moves a step into another frame
    for (int i = 0; i < WarmUpSteps; ++i)
        scene.RunFrame(Step);
    return MedianSeconds(TimedSteps, [&] { scene.RunFrame(Step); });
}

/// A frame of one step of so many boats under throttle and helm on the waves.
double Boats(int count) {
    ManualScene scene;
    Time::SetFixedDeltaTime(Step);
    AddSea();
    for (int i = 0; i < count; ++i)
        AddBoat(PlaceOf(i));
    Velmont::Keelwater::HelmInputProvider helm;
    helm.States.Throttle = 0.6f;
    helm.States.Steering = 0.5f;
    return TimeFrames(scene);
}

double Cars(int count) {
    ManualScene scene;
    Time::SetFixedDeltaTime(Step);
    LoadRoadMaterial();
    SceneObject::Create("Systems").Add<WheeledVehiclePhysicsSystem>();
    AddBox({0, -1, 0}, {2000, 2, 2000});
    for (int i = 0; i < count; ++i) {
        WheeledVehiclePhysics& car = AddTestCar(PlaceOf(i));
        car.ThrottleInput = 0.4f;
        car.SteerInput = 1;
    }
    return TimeFrames(scene);
}

void Water() {
    Jobs::SetParallelism(Workers);
    const double many = Boats(200);
    ReportAtMost("water.cost_200_vs_50", many / Boats(50), 4.4);
    ReportAtMost("water.boat_vs_car", many / Cars(200), 1.5);
    Jobs::SetParallelism(0);
}

const Benchmark s_Water("water", Water);

} // namespace
} // namespace Drovik::Bench
