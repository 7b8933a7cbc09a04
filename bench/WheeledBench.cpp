#include "bench/Bench.h"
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

constexpr float Step = 0.03f;
constexpr int WarmUpSteps = 100, TimedSteps = 400;

float Swell(float x, float z) {
    return 0.3f * std::sin(x * 0.1f) * std::cos(z * 0.08f);
}

/// Far enough apart to drive their circles without meeting.
Vector3 StartOf(int car) {
    const Vector3 place = Vector3(car % 15 - 7, 0, car / 15 - 7) * 19.f;
    return place + Math::Up * (Swell(place.x, place.z) + 0.1f);
}

double TimeSteps(const std::function<void()>& step) {
    for (int i = 0; i < WarmUpSteps; ++i)
        step();
    return MedianSeconds(TimedSteps, step);
}

/// A whole frame of one step: rays, tyres, simulation, interpolation and the wheels' models.
double Ours(int cars, const std::shared_ptr<const CollisionMesh>& ground) {
    ManualScene scene;
    Time::SetFixedDeltaTime(Step);
    LoadRoadMaterial();
    SceneObject::Create("Systems").Add<WheeledVehiclePhysicsSystem>();
    ObjectAt({}).Add<MeshCollider>(ground);
    for (int i = 0; i < cars; ++i) {
        WheeledVehiclePhysics& car = AddTestCar(StartOf(i));
        car.ThrottleInput = 0.4f;
        car.SteerInput = 1;
    }
    scene.RunFrame(Step / 2); // so that rounding never moves a step into another frame
    return TimeSteps([&] { scene.RunFrame(Step); });
}

double Bullets(int cars, const CollisionMesh& mesh) {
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
        body.setCenterOfMassTransform(btTransform(btQuaternion::getIdentity(), ToBullet(StartOf(i) + Math::Up)));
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
    return TimeSteps([&] { world.stepSimulation(Step, 0); });
}

void Wheeled() {
    const auto ground = GridMesh(316, Swell);
    const double ours = Ours(200, ground), bullets = Bullets(200, *ground);
    fmt::print("(200 cars take {:.2f} ms a step, and Bullet's {:.2f})\n", ours * 1000, bullets * 1000);
    ReportAtMost("wheeled.ratio_to_bullet", ours / bullets, 1);
    ReportAtMost("wheeled.cost_200_vs_50", ours / Ours(50, ground), 4.4);
}

const Benchmark s_Wheeled("wheeled", Wheeled);

} // namespace
} // namespace Drovik::Bench
