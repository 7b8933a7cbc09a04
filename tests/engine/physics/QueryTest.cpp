/*
 * Tests rays, volume casts, overlaps and penetration against distances worked out by hand, against
 * each other and against a slow reference. Tests place boxes, mesh boxes, hulls and grids in a
 * scene and query them directly, without running a frame in between, so a query has to see the
 * scene as it stands. The same shape is often added both as a primitive and as a mesh, since both
 * must give the same answer. Random tests use fixed seeds, so that a failing case can be found
 * again by its number.
 */
#include "engine/physics/geometry/MeshData.h"
#include "tests/support/Obstacles.h"
#include "tests/support/SceneTest.h"

#include <random>

namespace Drovik::Testing {
namespace {

using namespace Engine;
using Math::Forward, Math::Right, Math::Up;

constexpr float Millimetre = 0.001f;

using PhysicsQuery = SceneTest;

TEST_F(PhysicsQuery, CastsMatchAnalyticDistancesAlsoFarFromTheOrigin) {
    for (const Vector3& at : {Vector3(0), Vector3(2900, 40, -2900)}) {
        AddBox(at + Vector3(0, 0, 10), {2, 2, 2});
        AddMeshBox(at + Vector3(10, 0, 10), {2, 2, 2});
        // The nearest surface of each shape follows from its size: the sphere of radius 1 begins
        // at 9, the capsule of height 4 lying along z at 10 - 2 = 8, and the hull, whose tip at -1
        // is stretched by 3, at 7.
        ObjectAt(at + Vector3(20, 0, 10)).Add<SphereCollider>(1.f);
        ObjectAt(at + Vector3(30, 0, 10)).Add<CapsuleCollider>(0.5f, 4.f, Vector3(), 2);
        const std::array<Vector3, 5> pyramid{{{0, 0, -1}, {1, 1, 1}, {-1, 1, 1}, {1, -1, 1}, {-1, -1, 1}}};
        auto& hull = ObjectAt(at + Vector3(40, 0, 10)).Add<MeshCollider>(BuildConvexMesh(pyramid));
        hull.Object().SetLocalScale({1, 1, 3});

        for (const auto [x, surface] : {std::pair(0, 9.f), {10, 9.f}, {20, 9.f}, {30, 8.f}, {40, 7.f}}) {
            SCOPED_TRACE(x);
            const Vector3 from = at + Vector3(x, 0, 0);
            // The direction is five units long, yet the distance must come back in world units and
            // not in multiples of the direction.
            EXPECT_NEAR(Physics::Raycast(from, Forward * 5.f).value().Distance, surface, Millimetre);
            EXPECT_FALSE(Physics::Raycast(from, Forward, surface - 0.01f));
            // Each volume reaches 0.3 ahead of its centre, so it stops 0.3 sooner than the ray
            // while the point of contact stays on the surface.
            for (const Volume& volume : {Volume(Sphere{from, 0.3f}), Volume(Capsule{from - Up, from + Up, 0.3f}),
                                         Volume(Box{from, Vector3(0.3f)})}) {
                const RaycastHit hit = Physics::Cast(volume, Forward, 20).value();
                EXPECT_NEAR(hit.Distance, surface - 0.3f, Millimetre);
                EXPECT_NEAR(hit.Point.z, at.z + surface, Millimetre);
                EXPECT_THAT(hit.Normal, IsNear(-Forward, 0.01f));
            }
        }
    }
}

TEST_F(PhysicsQuery, AnEdgeGivesARoundNormalAndTheFaceThatOpposesTheCast) {
    AddBox({0, -1, 1}, {2, 2, 2});
    AddMeshBox({10, -1, 1}, {2, 2, 2});
    for (const float x : {0.f, 10.f}) {
        // The top lies at y = 0 and the front at z = 0, and the sphere's centre comes down 0.3 in
        // front of that edge. It touches when the centre is sqrt(0.25 - 0.09) = 0.4 above the
        // edge, after 1.6 of travel, and the normal from edge to centre is (0, 0.4, -0.3) / 0.5.
        const RaycastHit down = Physics::Cast(Sphere{{x, 2, -0.3f}, 0.5f}, -Up, 5).value();
        EXPECT_NEAR(down.Distance, 1.6f, Millimetre);
        EXPECT_THAT(down.Normal, IsNear(Vector3(0, 0.8f, -0.6f), Millimetre));
        EXPECT_THAT(down.FaceNormal, IsNear(Up, Millimetre));
        // Moving forward the sphere meets the same edge, but now the front face opposes the motion
        // and has to be the one reported.
        EXPECT_THAT(Physics::Cast(Sphere{{x, 0.4f, -2}, 0.5f}, Forward, 5).value().FaceNormal,
                    IsNear(-Forward, Millimetre));
    }
}

TEST_F(PhysicsQuery, InnerEdgesOfAMeshAreNotFelt) {
    ObjectAt({}).Add<MeshCollider>(GridMesh(20));
    // The sphere skims one millimetre above flat ground; a contact with an edge between two
    // triangles would be a false hit.
    EXPECT_FALSE(Physics::Cast(Sphere{{-9, 0.351f, -9}, 0.35f}, {1, 0, 0.7f}, 15));
    // Dropped at points a millimetre apart on both sides of x = 0, the sphere must meet a flat
    // surface each time, and the ray must not slip through between triangles.
    for (float x = -0.02f; x < 0.02f; x += 0.001f) {
        EXPECT_THAT(Physics::Cast(Sphere{{x, 1, 0}, 0.35f}, -Up, 1).value().Normal, IsNear(Up, Millimetre));
        EXPECT_TRUE(Physics::Raycast({x, 1, x}, -Up));
    }
}

TEST_F(PhysicsQuery, BackFacesAndShapesAtTheStartAreLeftOutButMultiCastsReportThem) {
    Collider& around = AddBox({0, 0, 0}, {2, 2, 2});
    Collider& far = AddMeshBox({0, 0, 10}, {2, 2, 2});
    Collider& near = AddMeshBox({0, 0, 5}, {2, 2, 2});
    // Mirroring turns the winding over; the box must still show its front to the outside, as the
    // distance of 4 below confirms.
    near.Object().SetLocalScale({-1, 1, 1});

    EXPECT_NEAR(Physics::Raycast({}, Forward).value().Distance, 4, Millimetre);
    // This ray starts inside the near box, whose faces it sees from behind, so it passes on to the
    // far one.
    EXPECT_EQ(Physics::Raycast({0, 0, 5}, Forward).value().Collider.Get(), &far);
    EXPECT_EQ(Physics::RaycastAll({}, Forward).size(), 2);
    EXPECT_EQ(Physics::Cast(Sphere{{}, 0.5f}, Forward, 20).value().Collider.Get(), &near);

    std::array<RaycastHit, 2> buffer;
    // Three colliders lie in the way and the buffer takes two. The box around the start comes
    // first with distance 0, then the nearer of the others.
    ASSERT_EQ(Physics::CastAll(Sphere{{}, 0.5f}, Forward, 20, buffer).size(), 2);
    EXPECT_EQ(buffer[0].Collider.Get(), &around);
    EXPECT_EQ(buffer[0].Distance, 0);
    EXPECT_EQ(buffer[1].Collider.Get(), &near);

    // A direction without length and values that are not finite count as a miss.
    EXPECT_FALSE(Physics::Raycast({}, {}));
    EXPECT_FALSE(Physics::Raycast(Vector3(NAN), Forward));
    EXPECT_FALSE(Physics::Cast(Sphere{{}, NAN}, Forward, 20));
    EXPECT_FALSE(Physics::OverlapsAny(Sphere{Vector3(Math::Infinity), 1}));
}

TEST_F(PhysicsQuery, ChangesAreSeenAtOnce) {
    Rigidbody& body = ObjectAt({0, 0, 5}).Add<Rigidbody>();
    SceneObject& bone = SceneObject::Create("Bone", &body.Object());
    auto& box = bone.Add<BoxCollider>();
    // A miss gives the distance 0 of a default hit, so a 0 below means that nothing was found.
    const auto distance = [](const QueryFilter& filter = {}) {
        return Physics::Raycast({}, Forward, 100, filter).value_or(RaycastHit{}).Distance;
    };

    EXPECT_EQ(Physics::Raycast({}, Forward).value().Body(), &body);
    body.SetPosition({0, 0, 10});
    EXPECT_FLOAT_EQ(distance(), 9.5f);
    // The bone is now at 10 + 20 = 30 and the box reaches 1 towards the ray, which leaves 29.
    bone.SetLocalPosition({0, 0, 20});
    box.SetSize({1, 1, 2});
    EXPECT_FLOAT_EQ(distance(), 29);
    bone.SetLayer(3);
    EXPECT_EQ(distance({MaskOf(0)}), 0);
    box.SetTrigger(true);
    EXPECT_EQ(distance({.Triggers = Triggers::Ignore}), 0);
    EXPECT_FLOAT_EQ(distance({MaskOf(3)}), 29);
    // Without its parent the collider no longer has a body above it, and the link must be dropped
    // at once.
    bone.SetParent(nullptr);
    EXPECT_EQ(box.AttachedBody(), nullptr);
    bone.SetActive(false);
    EXPECT_EQ(distance(), 0);
}

TEST_F(PhysicsQuery, PenetrationIsTheShortestWayOut) {
    Collider& box = AddBox({0, 0, 0}, {2, 10, 4});
    Collider& ground = ObjectAt({}).Add<MeshCollider>(GridMesh(8));
    // Gives the push that frees an upright capsule of radius 0.35, or zero when nothing overlaps.
    const auto push = [](const Vector3& bottom, Collider& collider) {
        const auto found = Physics::ComputePenetration({bottom, bottom + Up, 0.35f}, collider).value_or(Penetration{});
        return found.Direction * found.Depth;
    };
    // The side is at x = 1 and the capsule's axis 0.3 beyond it, so 0.35 - 0.3 = 0.05 is left to
    // push.
    EXPECT_THAT(push({1.3f, 0, 0}, box), IsNear(Right * 0.05f, Millimetre));
    // From inside, the left side is 0.4 away and the radius adds 0.35; the way out along z would
    // be 1.35.
    EXPECT_THAT(push({-0.6f, 0, 1}, box), IsNear(Right * -0.75f, Millimetre));
    // Along x and along z alone it would overlap by 0.05, but the corner is sqrt(0.18), about
    // 0.42, away and so out of reach.
    EXPECT_THAT(push({1.3f, 0, 2.3f}, box), IsNear(Vector3(), 0));
    EXPECT_THAT(push({0.05f, 0.25f, 0.1f}, ground), IsNear(Up * 0.1f, Millimetre));
    // The lower end is 0.25 below the ground, so it takes 0.25 + 0.35 to lift the capsule out;
    // pushing down would be wrong although part of it is already there.
    EXPECT_THAT(push({0.05f, -0.25f, 0.1f}, ground), IsNear(Up * 0.6f, Millimetre));
    EXPECT_THAT(box.ClosestPoint({5, 1, 5}), IsNear(Vector3(1, 1, 2), Millimetre));
}

TEST_F(PhysicsQuery, RandomCastsStopJustShortOfOverlapping) {
    std::mt19937 random(1);
    std::uniform_real_distribution<float> unit(-1, 1);
    const auto vector = [&] { return Vector3{unit(random), unit(random), unit(random)}; };
    for (int i = 0; i < 12; ++i) {
        AddBox(vector() * 5.f, vector() + 1.5f, Math::Euler(vector() * 180.f));
        AddMeshBox(vector() * 5.f, vector() + 1.5f, Math::Euler(vector() * 180.f));
    }
    for (int i = 0; i < 600; ++i) {
        // Starting 15 away keeps the volume clear of the obstacles, whose centres lie within 5 on
        // each axis; a cast would leave out a shape that it already touched. The target is drawn
        // close to the middle, so that many casts hit.
        const Vector3 from = Math::Normalize(vector()) * 15.f, direction = Math::Normalize(vector() * 3.f - from);
        const Vector3 shape = vector();
        const auto at = [&](float distance) {
            const Vector3 center = from + direction * distance;
            return i % 2 ? Volume(Capsule{center, center + shape, 0.3f})
                         : Volume(Box{center, Vector3(0.3f), Math::Euler(shape * 180.f)});
        };
        // The overlap test judges the cast: a millimetre before the reported distance the volume
        // must be free, and a millimetre after it must touch.
        if (const auto hit = Physics::Cast(at(0), direction, 30)) {
            EXPECT_FALSE(Physics::OverlapsAny(at(hit->Distance - Millimetre))) << i;
            EXPECT_TRUE(Physics::OverlapsAny(at(hit->Distance + Millimetre))) << i;
        }
    }
}

TEST(CollisionMesh, BadGeometryIsRefusedAndAFlatHullIsNot) {
    const std::vector<Vector3> flat{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Refused are an index past the three vertices, a mesh without triangles and a point that is
    // not a number. Three points in a plane enclose no volume but still make a hull.
    EXPECT_THROW(BuildConcaveMesh(flat, std::vector<uint32_t>{0, 1, 3}), Error);
    EXPECT_THROW(BuildConcaveMesh(flat, {}), Error);
    EXPECT_THROW(BuildConvexMesh(std::vector{Vector3(NAN)}), Error);
    EXPECT_NO_THROW(BuildConvexMesh(flat));
}

struct FrontFace {
    float Distance;
    Vector3 Normal;
};

/// The nearest front face along a ray, each triangle placed in the world first.
std::optional<FrontFace> NearestFrontFace(const CollisionMesh& mesh, const SceneObject& object, const Vector3& origin,
                                          const Vector3& direction, float length) {
    // A negative determinant means that the object's scale mirrors it, which turns each normal
    // round; the sign turns it back. Doubles keep the reference more exact than the query it
    // judges.
    const double mirrored = glm::determinant(glm::dmat3(object.LocalToWorld())) < 0 ? -1 : 1;
    std::optional<FrontFace> nearest;
    for (size_t i = 0; i < mesh.Indices.size(); i += 3) {
        const auto corner = [&](size_t k) {
            return glm::dvec3(object.TransformPoint(mesh.Vertices[mesh.Indices[i + k]]));
        };
        const glm::dvec3 a = corner(0), ab = corner(1) - a, ac = corner(2) - a, d = direction;
        const glm::dvec3 normal = glm::normalize(glm::cross(ab, ac) * mirrored);
        // Faces seen from behind are skipped, and so are those parallel to the ray, for which det
        // below would be 0.
        if (glm::dot(normal, d) >= 0)
            continue;
        const glm::dvec3 p = glm::cross(d, ac), toOrigin = glm::dvec3(origin) - a, q = glm::cross(toOrigin, ab);
        // u and v locate the crossing within the triangle and t is the way along the ray. It is a
        // distance because callers pass a unit direction.
        const double det = glm::dot(ab, p), u = glm::dot(toOrigin, p) / det, v = glm::dot(d, q) / det;
        const double t = glm::dot(ac, q) / det;
        if (u >= 0 && v >= 0 && u + v <= 1 && t > 0 && t <= length && (!nearest || t < nearest->Distance))
            nearest = FrontFace{static_cast<float>(t), normal};
    }
    return nearest;
}

TEST_F(PhysicsQuery, RaysThroughATurnedStretchedAndMirroredMeshFindItsNearestFrontFace) {
    // Large enough to be filed in columns, which the short rays go by, and the long ones by the tree.
    const auto hills = GridMesh(48, [](float x, float z) { return std::sin(x) * std::cos(z * 0.7f); });
    SceneObject& object = ObjectAt({300, 5, -200}, Math::Euler(20, 35, -10));
    // One negative factor mirrors the mesh, and the unequal ones mean that normals cannot simply
    // be turned along with it.
    object.SetLocalScale({-1.5f, 2, 0.8f});
    object.Add<MeshCollider>(hills);

    std::minstd_rand random(7);
    std::uniform_real_distribution<float> unit(-1, 1);
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        // Short rays from close by, like a wheel's, and long ones from across the mesh, both ways through it.
        const bool isShort = i % 2 == 0;
        const Vector3 near = object.TransformPoint({unit(random) * 25, unit(random) * 2, unit(random) * 25});
        const Vector3 direction = Math::Normalize(Vector3(unit(random), unit(random), unit(random)));
        const float length = isShort ? 1.5f : 30;
        // The chosen point is the middle of the ray: a short one starts 0.75 before it and a long
        // one 15.
        const Vector3 origin = near - direction * (isShort ? 0.75f : 15.f);
        const auto expected = NearestFrontFace(*hills, object, origin, direction, length);
        const auto hit = Physics::Raycast(origin, direction, length);
        ASSERT_EQ(hit.has_value(), expected.has_value()) << "ray " << i;
        if (!hit)
            continue;
        ++hits;
        EXPECT_NEAR(hit->Distance, expected->Distance, Millimetre) << "ray " << i;
        EXPECT_LT(Math::Distance(hit->Point, origin + direction * hit->Distance), Millimetre);
        EXPECT_GT(glm::dot(hit->Normal, expected->Normal), 1 - 1e-5f) << "ray " << i;
    }
    // Rays that miss agree too easily, so enough of them have to hit for the comparison to mean
    // something.
    EXPECT_GT(hits, 50);
}

using PhysicsQueryThreads = SceneTest;

/// Ground is often tiles side by side: what comes down on the line where two meet lands on them.
TEST_F(PhysicsQuery, TheSeamBetweenTwoTilesIsGround) {
    for (const float across : {0.f, 6375.f, 2900.3f}) {
        for (const bool meshes : {false, true}) {
            SCOPED_TRACE(testing::Message() << across << (meshes ? " meshes" : " boxes"));
            const auto add = [meshes](const Vector3& center, const Vector3& size) {
                // The casts give both arms the same type, as the operator requires.
                meshes ? (void)AddMeshBox(center, size) : (void)AddBox(center, size);
            };
            // The two kinds stand 100 apart, so the tiles of one pass, which stay in the scene,
            // are out of the way of the other.
            const float x = meshes ? 100.f : 0.f;
            // Each tile is 15 deep with its centre 7.5 from the seam, so the two share the line z
            // = across and have their tops at y = 0.
            add(Vector3(x, -1, across - 7.5f), Vector3(20, 2, 15));
            add(Vector3(x, -1, across + 7.5f), Vector3(20, 2, 15));
            const Vector3 above(x + 3, 5, across);
            EXPECT_NEAR(Physics::Raycast(above, -Up, 20).value().Distance, 5, Millimetre);
            for (const Volume& volume : {Volume(Sphere{above, 0.3f}), Volume(Capsule{above, above + Up, 0.3f}),
                                         Volume(Box{above, Vector3(0.3f)})})
                EXPECT_NEAR(Physics::Cast(volume, -Up, 20).value().Distance, 4.7f, Millimetre);
        }
    }
}

TEST_F(PhysicsQueryThreads, BatchedRaysEqualSerialOnes) {
    ObjectAt({}).Add<MeshCollider>(GridMesh(40, [](float x, float z) { return std::sin(x) * std::cos(z); }));
    // Every fourth crate is a trigger, so a batch that did not leave triggers out would differ
    // from the serial rays below, which ignore them.
    for (int i = 0; i < 20; ++i)
        AddCrate({i - 10, 2, i % 5}).Object().Get<Collider>()->SetTrigger(i % 4 == 0);
    std::vector<RayCommand> rays;
    for (int i = 0; i < 2000; ++i)
        rays.push_back({{i % 50 - 25, 5, i * 0.01f - 10}, {std::sin(i), -1, std::cos(i)}, 30});

    std::vector<RaycastHit> hits(rays.size());
    Physics::RaycastBatch(rays, hits);

    // Guards against a comparison of misses with misses.
    EXPECT_GT(std::ranges::count(hits, true, [](const RaycastHit& hit) { return bool(hit.Collider); }), 1000);
    for (size_t i = 0; i < rays.size(); ++i) {
        const RaycastHit serial = Physics::Raycast(rays[i].Origin, rays[i].Direction, 30, {AllLayers, Triggers::Ignore})
                                      .value_or(RaycastHit{});
        // Exact equality, without a tolerance: hit i must belong to ray i and come out the same to
        // the last bit, and a miss must equal a default hit.
        ASSERT_EQ(hits[i].Distance, serial.Distance);
        ASSERT_EQ(hits[i].Collider.Get(), serial.Collider.Get());
    }
}

} // namespace
} // namespace Drovik::Testing
