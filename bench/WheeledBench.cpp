#include "bench/Bench.h"
#include "engine/base/Numbers.h"
#include "engine/physics/geometry/Bullet.h"
#include "engine/physics/geometry/MeshData.h"
#include "game/physics/vehicles/WheeledVehiclePhysicsSystem.h"
#include "tests/harness/TestCar.h"
#include "tests/support/ManualScene.h"
#include "tests/support/Obstacles.h"

#include <btBulletDynamicsCommon.h>

namespace Drovik::Bench {
namespace {

using namespace Engine;
using namespace Testing;

constexpr float StepTime = 0.03f;
constexpr int WarmUpSteps = 100, TimedSteps = 400, StepsATurn = 10;
constexpr float Spacing = 19; ///< metres: far enough apart to drive their circles without meeting
constexpr unsigned ScalingThreads = 4;

float Swell(float x, float z) {
    return 0.3f * std::sin(x * 0.1f) * std::cos(z * 0.08f);
}

/// On a square grid about the origin, so that four times the cars cover four times the ground.
Vector3 StartOf(int car, int cars) {
    const int columns = CeilTo(std::sqrt(static_cast<float>(cars)));
    const float middle = static_cast<float>(columns - 1) / 2;
    const Vector3 place = Vector3(car % columns - middle, 0, car / columns - middle) * Spacing;
    return place + Math::Up * (Swell(place.x, place.z) + 0.1f);
}

using Step = std::function<void()>;
/// Is given the step of a world that is ready to go, and lives while it runs.
using StepUser = std::function<void(const Step&)>;

Times TimeSteps(const Step& step) {
    for (int i = 0; i < WarmUpSteps; ++i)
        step();
    return MedianTimes(TimedSteps, step);
}

/// A whole frame of one step: rays, tyres, simulation, interpolation and the wheels' models.
void Ours(int cars, const std::shared_ptr<const CollisionMesh>& ground, const StepUser& use) {
    ManualScene scene;
    Time::SetFixedDeltaTime(StepTime);
    LoadRoadMaterial();
    SceneObject::Create("Systems").Add<WheeledVehiclePhysicsSystem>();
    ObjectAt({}).Add<MeshCollider>(ground);
    for (int i = 0; i < cars; ++i) {
        WheeledVehiclePhysics& car = AddTestCar(StartOf(i, cars));
        car.ThrottleInput = 0.4f;
        car.SteerInput = 1;
    }
    scene.RunFrame(StepTime / 2); // so that rounding never moves a step into another frame
    use([&] { scene.RunFrame(StepTime); });
}

Times Ours(int cars, const std::shared_ptr<const CollisionMesh>& ground) {
    Times times;
    Ours(cars, ground, [&](const Step& step) { times = TimeSteps(step); });
    return times;
}

void Bullets(int cars, const CollisionMesh& mesh, const StepUser& use) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btBoxShape box({0.9f, 0.6f, 2.25f});
    btRigidBody ground(0, nullptr, mesh.Tree.get());
    std::deque<btRigidBody> bodies;
    std::deque<btRaycastVehicle> vehicles;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    btDefaultVehicleRaycaster raycaster(&world);
    world.setGravity(ToBullet(Physics::Gravity));
    world.addRigidBody(&ground);

    constexpr float Mass = 1500;
    btVector3 inertia;
    box.calculateLocalInertia(Mass, inertia);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = 30;
    tuning.m_suspensionCompression = tuning.m_suspensionDamping = 2.5f;
    tuning.m_maxSuspensionForce = 50000;
    for (int i = 0; i < cars; ++i) {
        btRigidBody& body = bodies.emplace_back(Mass, nullptr, &box, inertia);
        body.setCenterOfMassTransform(btTransform(btQuaternion::getIdentity(), ToBullet(StartOf(i, cars) + Math::Up)));
        body.setActivationState(DISABLE_DEACTIVATION);
        body.setDamping(0.15f, 0.05f);
        world.addRigidBody(&body);
        btRaycastVehicle& vehicle = vehicles.emplace_back(tuning, &body, &raycaster);
        vehicle.setCoordinateSystem(0, 1, 2);
        for (int wheel = 0; wheel < 4; ++wheel) {
            const bool front = wheel < 2;
            vehicle.addWheel({wheel % 2 ? 0.8f : -0.8f, -0.35f, front ? 1.4f : -1.4f}, {0, -1, 0}, {-1, 0, 0}, 0.3f,
                             0.33f, tuning, front);
            vehicle.setSteeringValue(front ? 0.6f : 0, wheel);
            vehicle.applyEngineForce(front ? 700 : 0, wheel);
        }
        world.addAction(&vehicle);
    }
    use([&] { world.stepSimulation(StepTime, 0); });
}

/// Bullet steps its vehicles on one thread whatever the setting, so beside 4 of ours the processor time is the fair
/// comparison, and the wall time what a player would see.
void ComparedWithBullet(const std::shared_ptr<const CollisionMesh>& ground, unsigned threads) {
    const Parallelism parallelism(threads);
    // Both worlds live at once and take turns of several steps, so that a change in the machine's load falls on both
    // and yet each finds its own data in the cache.
    Times ours, bullets;
    Ours(200, ground, [&](const Step& ourStep) {
        Bullets(200, *ground, [&](const Step& theirStep) {
            const auto turn = [](const Step& step) {
                return [&step] {
                    for (int i = 0; i < StepsATurn; ++i)
                        step();
                };
            };
            for (int i = 0; i < WarmUpSteps; ++i) {
                ourStep();
                theirStep();
            }
            std::tie(ours, bullets) = MedianTimesInTurn(TimedSteps / StepsATurn, turn(ourStep), turn(theirStep));
        });
    });
    const Times ratio = ours / bullets;
    ours = ours / Times{StepsATurn, StepsATurn};
    bullets = bullets / Times{StepsATurn, StepsATurn};
    fmt::print(
        "(on {} threads 200 cars take {:.2f} ms a step ({:.2f} of processor time), and Bullet's {:.2f} ({:.2f}))\n",
        threads, ours.Wall * 1000, ours.Cpu * 1000, bullets.Wall * 1000, bullets.Cpu * 1000);
    if (threads == 1)
        ReportAtMost("wheeled.ratio_to_bullet_p1", ratio.Wall, 0.6);
    else
        ReportFigure(fmt::format("wheeled.ratio_to_bullet_p{}", threads), ratio.Wall);
    ReportFigure(fmt::format("wheeled.cpu_ratio_to_bullet_p{}", threads), ratio.Cpu);
}

void Wheeled() {
    const auto ground = GridMesh(316, Swell);
    for (const unsigned threads : {1u, 4u})
        ComparedWithBullet(ground, threads);

    // Less the frame that the ground and the systems cost alone, which would otherwise flatter the larger count.
    const Parallelism parallelism(ScalingThreads);
    const Times empty = Ours(0, ground), few = Ours(50, ground) - empty, many = Ours(200, ground) - empty;
    fmt::print("(on {} threads a frame without cars takes {:.3f} ms, 50 cars add {:.3f} and 200 add {:.3f})\n",
               ScalingThreads, empty.Wall * 1000, few.Wall * 1000, many.Wall * 1000);
    ReportAtMost("wheeled.cost_200_vs_50", (many / few).Wall, 4.4);
    ReportFigure("wheeled.cpu_cost_200_vs_50", (many / few).Cpu);
}

const Benchmark s_Wheeled("wheeled", Wheeled);

} // namespace
} // namespace Drovik::Bench
