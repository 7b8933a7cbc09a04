#include "bench/Bench.h"
#include "engine/base/Numbers.h"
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

/// On a square grid about the origin, so that four times the boats cover four times the sea.
Vector3 PlaceOf(int index, int count) {
    const int columns = CeilTo(std::sqrt(static_cast<float>(count)));
    const float middle = static_cast<float>(columns - 1) / 2;
    return Vector3(index % columns - middle, 0, index / columns - middle) * Spacing;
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

Times TimeFrames(ManualScene& scene) {
    scene.RunFrame(Step / 2); // so that rounding never moves a step into another frame
    for (int i = 0; i < WarmUpSteps; ++i)
        scene.RunFrame(Step);
    return MedianTimes(TimedSteps, [&] { scene.RunFrame(Step); });
}

/// A frame of one step of so many boats under throttle and helm on the waves.
Times Boats(int count) {
    ManualScene scene;
    Time::SetFixedDeltaTime(Step);
    AddSea();
    for (int i = 0; i < count; ++i)
        AddBoat(PlaceOf(i, count));
    Velmont::Keelwater::HelmInputProvider helm;
    helm.States.Throttle = 0.6f;
    helm.States.Steering = 0.5f;
    return TimeFrames(scene);
}

Times Cars(int count) {
    ManualScene scene;
    Time::SetFixedDeltaTime(Step);
    LoadRoadMaterial();
    SceneObject::Create("Systems").Add<WheeledVehiclePhysicsSystem>();
    AddBox({0, -1, 0}, {2000, 2, 2000});
    for (int i = 0; i < count; ++i) {
        WheeledVehiclePhysics& car = AddTestCar(PlaceOf(i, count));
        car.ThrottleInput = 0.4f;
        car.SteerInput = 1;
    }
    return TimeFrames(scene);
}

void Water() {
    const Parallelism parallelism(Workers);
    // Less the frame of the sea alone, which would otherwise flatter the larger count.
    const Times many = Boats(200), empty = Boats(0);
    const Times growth = (many - empty) / (Boats(50) - empty);
    fmt::print("(on {} threads the sea alone takes {:.3f} ms a frame, and with 200 boats {:.3f})\n", Workers,
               empty.Wall * 1000, many.Wall * 1000);
    ReportAtMost("water.cost_200_vs_50", growth.Wall, 4.4);
    ReportFigure("water.cpu_cost_200_vs_50", growth.Cpu);
    ReportAtMost("water.boat_vs_car", many.Wall / Cars(200).Wall, 1.5);
}

const Benchmark s_Water("water", Water);

} // namespace
} // namespace Drovik::Bench
