#include "bench/Bench.h"
#include "engine/async/Jobs.h"
#include "engine/physics/geometry/Bullet.h"
#include "engine/physics/geometry/MeshData.h"
#include "tests/support/ManualScene.h"
#include "tests/support/Obstacles.h"

#include <btBulletCollisionCommon.h>

namespace Drovik::Bench {
namespace {

using namespace Engine;
using namespace Testing;

constexpr float Step = 0.03f;

float Hills(float x, float z) {
    return std::sin(x * 0.2f) * std::cos(z * 0.15f);
}

/// Places spread evenly over a square about the origin.
Vector3 Scattered(int index, float width) {
    const glm::dvec2 place = glm::fract(glm::dvec2(0.7548776662, 0.5698402910) * double(index)) - 0.5;
    return Vector3(place.x, 0, place.y) * width;
}

/// Finds the colliders along a ray in a broadphase's trees, then the hit on each. Unlike the world's own ray test this
/// is safe on several threads at once, and it takes the same two steps as ours.
class BulletRay final : public btDbvt::ICollide {
public:
    BulletRay(const btVector3& from, const btVector3& to) : m_From(from), m_To(to), m_Result(from, to) {}

    void Cast(const btDbvtBroadphase& broadphase) {
        for (const btDbvt& tree : broadphase.m_sets)
            btDbvt::rayTest(tree.m_root, m_From, m_To, *this);
    }

    void Process(const btDbvtNode* leaf) override {
        auto* object = static_cast<btCollisionObject*>(static_cast<btDbvtProxy*>(leaf->data)->m_clientObject);
        const btMatrix3x3& still = btMatrix3x3::getIdentity();
        btCollisionWorld::rayTestSingle(btTransform(still, m_From), btTransform(still, m_To), object,
                                        object->getCollisionShape(), object->getWorldTransform(), m_Result);
    }

    /// In metres, or -1 for none.
    float Distance() const { return m_Result.hasHit() ? m_Result.m_closestHitFraction * (m_To - m_From).length() : -1; }

private:
    btVector3 m_From, m_To;
    btCollisionWorld::ClosestRayResultCallback m_Result;
};

/// Wheel rays over 200,000 triangles, against Bullet's own ray test on the same tree, on as many threads.
void RaysComparedWithBullet() {
    const ManualScene scene;
    const auto terrain = GridMesh(316, Hills);
    ObjectAt({}).Add<MeshCollider>(terrain);

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionObject ground;
    ground.setCollisionShape(terrain->Tree.get());
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    world.addCollisionObject(&ground);

    std::vector<RayCommand> rays;
    for (int i = 0; i < 20'000; ++i) {
        const Vector3 at = Scattered(i, 300);
        rays.push_back({at + Math::Up * (Hills(at.x, at.z) + 0.5f), -Math::Up, 1});
    }
    std::vector<RaycastHit> hits(rays.size());
    std::vector<float> bulletDistances(rays.size());

    constexpr size_t RaysPerBatch = 64; ///< as many as our batches take
    const auto bullets = [&] {
        Jobs::ParallelFor(rays.size(), RaysPerBatch, [&](size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i) {
                const RayCommand& ray = rays[i];
                BulletRay cast(ToBullet(ray.Origin), ToBullet(ray.Origin + ray.Direction * ray.MaxDistance));
                cast.Cast(broadphase);
                bulletDistances[i] = cast.Distance();
            }
        });
    };
    for (const unsigned threads : {1u, 4u}) {
        const Bench::Parallelism parallelism(threads);
        const auto [theirs, ours] = MedianTimesInTurn(31, bullets, [&] { Physics::RaycastBatch(rays, hits); });
        if (threads == 1)
            ReportAtLeast("physics.rays_vs_bullet_p1", theirs.Wall / ours.Wall, 1.5);
        else
            ReportFigure(fmt::format("physics.rays_vs_bullet_p{}", threads), theirs.Wall / ours.Wall);
        ReportFigure(fmt::format("physics.cpu_rays_vs_bullet_p{}", threads), theirs.Cpu / ours.Cpu);
    }
    // Both must have found the same ground, or the race is not a fair one.
    for (size_t i = 0; i < rays.size(); ++i) {
        const float ourDistance = hits[i].Collider ? hits[i].Distance : -1;
        if (std::abs(ourDistance - bulletDistances[i]) > 0.01f)
            throw Error("ray {} found the ground at {} and Bullet's at {}", i, ourDistance, bulletDistances[i]);
    }
}

/// A city of 10,000 colliders, of which each frame replaces 20, under 200 sliding bodies.
void Streaming() {
    ManualScene scene;
    Time::SetFixedDeltaTime(Step);
    const auto tile = GridMesh(10);
    std::deque<Ref<SceneObject>> city;
    int built = 0;
    const auto build = [&] {
        city.emplace_back(ObjectAt(Vector3(built % 100 - 50, 0, built / 100) * 10.f).Add<MeshCollider>(tile).Object());
        ++built;
    };
    while (built < 10'000)
        build();
    std::vector<Ref<Rigidbody>> cars;
    for (int i = 0; i < 200; ++i)
        cars.emplace_back(AddCrate(Scattered(i, 400) + Vector3(0, 1, 600), {2, 1, 4}))->SetUseGravity(false);

    const auto frame = [&] {
        for (int i = 0; i < 20; ++i) {
            city.front()->Destroy();
            city.pop_front();
            build();
        }
        for (const Ref<Rigidbody>& car : cars) {
            car->SetVelocity(Math::Forward * 20.f);
            Physics::Raycast(car->Position(), -Math::Up, 2);
        }
        scene.RunFrame(Step);
    };
    // The first files the whole city at once, which play never asks of one frame; it is shown apart.
    ReportFigure("physics.streaming_first_step_ms", Seconds(frame) * 1000);
    ReportSpreadAtMost("physics.streaming_step_ms", MillisecondsSpread(100, frame), 2);
}

/// 200 walking capsules with a ground probe and 13 swinging hit boxes each, which a trigger keeps asking about.
void Crowd() {
    ManualScene scene;
    Time::SetFixedDeltaTime(Step);
    ObjectAt({}).Add<MeshCollider>(GridMesh(200));
    Collider& pickup = AddBox({}, Vector3(1));
    pickup.SetTrigger(true);
    pickup.OnTriggerEnter().Subscribe([](Collider&) {});

    std::vector<Ref<Rigidbody>> walkers;
    std::vector<Ref<SceneObject>> bones;
    for (int i = 0; i < 200; ++i) {
        SceneObject& walker = ObjectAt(Scattered(i, 100) + Math::Up * 0.91f);
        walker.Add<CapsuleCollider>(0.35f, 1.8f);
        walkers.emplace_back(walker.Add<Rigidbody>())->SetConstraints(RigidbodyConstraints::FreezeRotation);
        for (int bone = 0; bone < 13; ++bone) {
            bones.emplace_back(SceneObject::Create("Bone", bone % 3 ? bones.back().Get() : &walker));
            bones.back()->SetLocalPosition(Math::Right * 0.3f);
            bones.back()->Add<CapsuleCollider>(0.06f, 0.3f).SetTrigger(true);
        }
    }

    const Spread steps = MillisecondsSpread(100, [&] {
        const Quaternion swing = Math::Euler(0, 0, 40 * std::sin(Time::FrameCount() * 0.3f));
        for (const Ref<SceneObject>& bone : bones)
            bone->SetLocalRotation(swing);
        for (const Ref<Rigidbody>& walker : walkers) {
            Physics::Cast(Sphere{walker->Position() - Math::Up * 0.5f, 0.35f}, -Math::Up, 0.4f,
                          {AllLayers, Triggers::Ignore});
            walker->SetVelocity(Math::Forward * 4.5f);
        }
        scene.RunFrame(Step);
    });
    ReportSpreadAtMost("physics.crowd_step_ms", steps, 4);
}

const Benchmark Registered("physics", [] {
    RaysComparedWithBullet();
    Streaming();
    Crowd();
});

} // namespace
} // namespace Drovik::Bench
