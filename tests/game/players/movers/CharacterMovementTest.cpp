/*
 * Moves a CharacterMovement through small scenes by calling Move by hand and compares where it
 * ends with positions worked out from speed, step and geometry. Stride stands in for the
 * abilities: it sets up the velocity, adds the walking speed for one update and moves once; Walk
 * repeats it. Apart from the crate test no physics frame is run, so the mover's own sweeps and
 * ground checks do the work. The last test roams a random landscape and checks after each step
 * that the body is neither outside, nor deep in something, nor stuck.
 */
#include "game/players/movers/CharacterMovement.h"

#include "tests/support/Obstacles.h"
#include "tests/support/SceneTest.h"

#include <random>

namespace Drovik::Testing {
namespace {

using namespace Engine;
using namespace Players;
using Math::Forward, Math::Right, Math::Up;

constexpr float Step = 0.03f;
// How high the feet rest above the ground. Expected heights are the surface plus this: on a step
// of 0.4 the body stands at 0.4215.
constexpr float Hover = 0.0215f;
constexpr float WallGap = 0.361f; ///< from the axis: the radius and both contact offsets

class SweepMover : public SceneTest {
protected:
    SweepMover() {
        Time::SetFixedDeltaTime(Step);
        // With 60 kg an impulse of 60 is a change of 1 m/s, which a later test counts on.
        Mover.Object().Get<Rigidbody>()->SetMass(60);
        Mover.SetDimensions(0.35f, 1.8f, 0);
        Mover.SetSlopeLimit(60);
        Mover.SetPerchOffset(0.3f);
        Mover.Advanced = {.EnablePhysicsInteraction = true,
                          .ImpartPlatformMovement = true,
                          .ImpartPlatformRotation = true,
                          .ImpartPlatformVelocity = true};
    }

    Vector3 Position() const { return Mover.Object().Get<Rigidbody>()->Position(); }

    void PlaceAt(const Vector3& position) {
        // Drops the speed left by an earlier case, so that cases sharing one mover don't affect
        // each other.
        Mover.SetVelocity({});
        Mover.SetPosition(position, true);
    }

    /// One step as the abilities make it: gravity in the air, and no speed kept on the ground.
    void Stride(const Vector3& velocity) {
        if (Mover.IsGrounded())
            Mover.SetVelocity({});
        else
            Mover.AddForce(Physics::Gravity, ForceMode::Acceleration);
        // The walking speed is handed over anew for each move and not kept in the velocity, so a
        // stride of zero stands still at once on the ground.
        Mover.AddOneUpdateForce(velocity);
        Mover.Move(Step);
    }

    void Walk(const Vector3& velocity, int steps) {
        for (int i = 0; i < steps; ++i)
            Stride(velocity);
    }

    void Jump() {
        Mover.SetVelocity({});
        // Without the pause the ground would keep hold of the body, and the next Stride would find
        // it grounded and clear the upward speed. A quarter of a second covers about eight steps.
        Mover.PauseGroundConstraint(0.25f);
        Mover.AddForce(Up * 4.f, ForceMode::VelocityChange);
    }

    static Rigidbody& Kinematic(Collider& collider) {
        Rigidbody& body = collider.Object().Add<Rigidbody>();
        body.SetKinematic(true);
        return body;
    }

    // Initialized before the constructor's body runs, which is why that can already use it; the
    // scene comes from the base class and is there earlier still.
    CharacterMovement& Mover = ObjectAt({}).Add<CharacterMovement>();
};

TEST_F(SweepMover, FallsLandsOnceJumpsAndLandsAgain) {
    AddFloor();
    int landings = 0;
    // Adds 1 for ground that can be walked on and 0 for other ground.
    Mover.FoundGround.Subscribe([&](const FindGroundResult& ground) { landings += ground.IsWalkableGround(); });
    PlaceAt(Up * 100.f);
    // A fall of 100 m takes about 4.5 s and ends at √(2 × 9.81 × 100) = 44.3 m/s. The 200 steps
    // last 6 s, which leaves time to settle.
    Walk({}, 200);
    EXPECT_THAT(Position(), IsNear(Up * Hover, 0.003f));
    EXPECT_NEAR(Mover.LandedVelocity().y, -44.3f, 0.5f);

    Jump();
    // 13 steps are 0.39 s, close to the top of a 4 m/s jump: 4 / 9.81 = 0.41 s and 16 / 19.62 =
    // 0.82 m. The whole flight takes 0.82 s, so 20 more steps see it land.
    Walk({}, 13);
    EXPECT_NEAR(Position().y, 0.8f, 0.1f);
    Walk({}, 20);
    EXPECT_TRUE(Mover.IsGrounded());
    EXPECT_EQ(landings, 2);
}

TEST_F(SweepMover, AOneUpdateForceMovesOnceAndAFrozenBodyNotAtAll) {
    AddFloor();
    PlaceAt({});
    Mover.AddOneUpdateForce(Forward * 5.f);
    Mover.AddForce(Right * 60.f, ForceMode::Impulse);
    Mover.Move(Step);
    Mover.Move(Step);
    // The impulse lasts through both moves, 2 × 0.03 × 1 m/s along x, while the one-update force
    // counts for the first alone, 0.03 × 5 m/s along z.
    const Vector3 end{2 * Step, Hover, 5 * Step};
    EXPECT_THAT(Position(), IsNear(end, 1e-4f));

    Mover.IsFreezed = true;
    Mover.Move(Step);
    EXPECT_THAT(Position(), IsNear(end, 1e-4f));
    // Freezing holds the place but keeps the speed for later.
    EXPECT_THAT(Mover.Velocity(), IsNear(Right, 1e-4f));
}

TEST_F(SweepMover, SlidesAlongALeaningWallAndStopsInACorner) {
    AddFloor();
    AddBox({0, 0, 3}, {40, 10, 1}, Math::Euler(20, 0, 0));
    AddMeshBox({6.5f, 0, 0}, {1, 10, 40});
    PlaceAt({});
    Walk({2, 0, 4}, 50);
    // In 1.5 s the 2 m/s along x gives the full 3 m, so the wall takes away the motion into it and
    // none of the motion along it.
    EXPECT_THAT(Position(), IsNear(Vector3(3, Hover, 2.22f), 0.02f));
    Walk({2, 0, 4}, 80);
    // The second wall has its face at x = 6. Unhindered the body would have reached 7.8.
    EXPECT_THAT(Position(), IsNear(Vector3(6 - WallGap, Hover, 2.22f), 0.02f));
    Mover.AddOneUpdateForce(Right);
    EXPECT_EQ(Mover.Move(Step), HitLocation::Sides);
}

TEST_F(SweepMover, ClimbsStepsUpToTheStepOffset) {
    AddFloor();
    float x = -90;
    for (const bool isMesh : {false, true}) {
        for (const float height : {0.05f, 0.2f, 0.4f, 0.44f, 0.46f, 0.5f}) {
            for (const float speed : {1.5f, 4.5f, 7.f}) {
                SCOPED_TRACE(fmt::format("mesh {}, height {}, speed {}", isMesh, height, speed));
                // Each case gets a lane of its own, 4 m from the last, so earlier boxes are not in
                // the way. The box is centred on the floor, so half of its height shows, and its
                // front is at z = 2.
                const Vector3 center{x += 4, 0, 12}, size{3, 2 * height, 20};
                isMesh ? void(AddMeshBox(center, size)) : void(AddBox(center, size));
                PlaceAt({x, 0, 0});
                Walk(Forward * speed, 70);
                EXPECT_TRUE(Mover.IsGrounded());
                // The limit lies between 0.44 and 0.46. Clamping the body's own z accepts any
                // place on the box between 2.5 and 15; the slowest walk gets to 3.15 and the
                // fastest to 14.7. A blocked body must stand right at the front.
                if (height < 0.45f)
                    EXPECT_THAT(Position(),
                                IsNear(Vector3(x, height + Hover, Math::Clamp(Position().z, 2.5f, 15)), 0.003f));
                else
                    EXPECT_THAT(Position(), IsNear(Vector3(x, Hover, 2 - WallGap), 0.003f));
            }
        }
    }
}

TEST_F(SweepMover, KeepsToStairsBothWaysButNotUnderALowCeiling) {
    AddFloor();
    // Step i has its top at 0.2 × i and its front at z = 1 + 0.3 × i, so the tenth is 2 m up and
    // begins at z = 4.
    for (int i = 1; i <= 10; ++i)
        AddMeshBox({0, 0, 6 + i * 0.3f}, {4, 0.4f * i, 10});
    PlaceAt({});
    for (const auto [speed, height] : {std::pair(4.5f, 2.f), {-4.5f, 0.f}}) {
        for (int i = 0; i < 60; ++i) {
            Stride(Forward * speed);
            ASSERT_TRUE(Mover.IsGrounded()) << speed << " " << i;
        }
        EXPECT_NEAR(Position().y, height + Hover, 0.003f);
    }

    // The underside is at 1.9: the body of 1.8 fits on the floor, but a first step of 0.2 would
    // need 2.02. It therefore has to stop before the step at z = 1.3.
    AddBox({0, 2.4f, 0}, {4, 1, 10});
    PlaceAt({});
    Walk(Forward * 4.5f, 60);
    EXPECT_LT(Position().z, 1);
    // True means that something is in the way at that height: 2 reaches above the ceiling's 1.9,
    // and 1.2 does not.
    EXPECT_TRUE(Mover.CheckHeight(2, 0));
    EXPECT_FALSE(Mover.CheckHeight(1.2f, 0));
}

TEST_F(SweepMover, StandsOn59DegreesAndSlidesOff61) {
    for (const float slope : {59.f, 61.f}) {
        const Vector3 at{slope * 10, 0, 0};
        AddMeshBox(at, {5, 1, 100}, Math::Euler(-slope, 0, 0));
        PlaceAt(at + Up * 2.f);
        Walk({}, 40);
        const float rested = Position().y;
        Walk(Forward * 1.5f, 20);
        EXPECT_TRUE(Mover.IsOnGround());
        EXPECT_EQ(Mover.IsGrounded(), slope < 60);
        // 20 steps at 1.5 m/s are 0.9 m, measured along the slope and not across the map, so at 59
        // degrees the climb is 0.77 m.
        if (slope < 60)
            EXPECT_NEAR(Position().y - rested, 0.9f * std::sin(slope * Math::Deg2Rad), 0.01f);
        else
            EXPECT_LT(Position().y, rested - 1);
    }
}

TEST_F(SweepMover, PerchesOnALedgeWithinThePerchOffset) {
    AddBox({0, -5, -5}, {10, 10, 10});
    // The ledge ends at z = 0, so z is the distance of the axis past the edge; 0.29 and 0.31 lie
    // on either side of the offset of 0.3. The feet can be 0.1 below the top because the capsule's
    // end is round and still clears the edge out there.
    EXPECT_TRUE(Mover.FindGround({0, -0.1f, 0.29f}, 0.024f).IsWalkableGround());
    EXPECT_FALSE(Mover.FindGround({0, -0.1f, 0.31f}, 0.024f).IsWalkableGround());
    PlaceAt({0, 0, -1});
    Walk(Forward * 1.5f, 60);
    EXPECT_LT(Position().y, -2);
}

TEST_F(SweepMover, CrossesTheSeamsOfTiledMeshesAtFullSpeedFarFromTheOrigin) {
    const Vector3 corner{2500, 10, -2500};
    const auto tile = GridMesh(4);
    for (int i = 0; i < 64; ++i)
        ObjectAt(corner + Vector3(i % 8, 0, i >> 3) * 4.f).Add<MeshCollider>(tile);
    // The tiles are flat, so a reported collision can come only from an inner edge at a seam.
    Mover.Collided.Subscribe([](const CollisionResult&) { ADD_FAILURE(); });
    for (const Vector3& velocity : {Vector3(4, 0, 4), Vector3(0, 0, 4), Vector3(4.5f, 0, 1.3f)}) {
        PlaceAt(corner);
        Walk(velocity, 200);
        EXPECT_THAT(Position(), IsNear(corner + velocity * 6.f + Up * Hover, 0.04f));
    }
}

/// Ground is tiles side by side: a body put down with its feet in it comes up onto it, on the line where two meet too.
TEST_F(SweepMover, ComesUpOntoTiledGroundThatItIsPutIn) {
    constexpr float Tile = 150, Top = 9.9f, Seam = 6375;
    for (const float z : {Seam - Tile / 2, Seam + Tile / 2})
        AddBox({0, Top - 2, z}, {Tile, 4, Tile});
    // On the seam, well away from it, and 0.2 beside it, where a radius of 0.35 still reaches into
    // both tiles. Near the seam the shortest way out of one tile is sideways, but it leads into
    // the other, so the body must go up instead.
    for (const float z : {Seam, Seam - 30, Seam + 0.2f}) {
        SCOPED_TRACE(z);
        for (const float depth : {0.1f, 0.9f, 1.5f}) {
            SCOPED_TRACE(depth);
            PlaceAt({3, Top - depth, z});
            Walk({}, 60);
            EXPECT_THAT(Position(), IsNear(Vector3(3, Top + Hover, z), 0.01f));
            EXPECT_TRUE(Mover.IsGrounded());
        }
    }
}

TEST_F(SweepMover, GetsOutOfWhatItStartsInUnlessItIgnoresIt) {
    AddFloor();
    Collider& wall = AddBox({0, 0, 1}, {10, 10, 2});
    std::vector<bool> startedInside;
    Mover.Collided.Subscribe([&](const CollisionResult& hit) { startedInside.push_back(hit.StartPenetrating); });
    // The wall's face is at z = 0 and the radius is 0.35, so the body starts 0.25 deep in it.
    Mover.SetPosition({0, Hover, -0.1f});
    Mover.Move(Step);
    EXPECT_NEAR(Position().z, -0.35135f, 1e-4f);
    EXPECT_THAT(startedInside, testing::ElementsAre(true));
    EXPECT_TRUE(Mover.CapsuleCast(Position(), Forward, 1));
    // The filter names what to skip: returning true for the wall makes the cast pass through it.
    EXPECT_FALSE(Mover.CapsuleCast(Position(), Forward, 1, [&](const Collider& other) { return &other == &wall; }));

    Mover.IgnoreCollision(wall);
    Walk(Forward * 5.f, 20);
    EXPECT_GT(Position().z, 2.5f);
    Mover.SetCollisionsResponse(false);
    Walk({}, 30);
    EXPECT_LT(Position().y, -2);
}

TEST_F(SweepMover, RidesATurningLiftAndTakesItsVelocityIntoAJump) {
    Rigidbody& lift = Kinematic(AddBox({0, -0.5f, 0}, {10, 1, 10}));
    const Vector3 velocity{2, 1, 0};
    const auto moveLift = [&](float turn) {
        lift.Object().SetPose(lift.Position() + velocity * Step, Math::Euler(0, turn, 0) * lift.Rotation());
    };
    PlaceAt({0, 0, 2});
    // One stride puts the body on the lift before it moves, so that the first move already carries
    // it.
    Stride({});
    for (int i = 0; i < 100; ++i) {
        moveLift(0.9f);
        Stride({});
    }
    // 100 steps carry the lift by (6, 3, 0) and turn it by 90 degrees, which swings the rider from
    // 2 m ahead of its centre to 2 m right of it: 6 + 2 = 8.
    EXPECT_THAT(Position(), IsNear(Vector3(8, 3 + Hover, 0), 0.03f));
    EXPECT_THAT(Mover.Rotation() * Forward, IsNear(Right, 0.01f));

    Jump();
    for (int i = 0; i < 2; ++i) {
        moveLift(0);
        // Move is called without Stride, so no gravity is added and the velocity is exactly the
        // jump's 4 m/s on top of the lift's (2, 1, 0).
        Mover.Move(Step);
    }
    EXPECT_THAT(Mover.Velocity(), IsNear(velocity + Up * 4.f, 0.01f));
}

TEST_F(SweepMover, PushesACrateButNotADoor) {
    AddFloor();
    Rigidbody& crate = AddCrate({0, 0.4f, 2}, {2, 0.8f, 2});
    crate.SetMass(10);
    Kinematic(AddBox({10, 1, 1.5f}, {2, 2, 1}));
    // The crate comes first and the door second, so the position checked at the end is the one at
    // the door. Both have their front at z = 1.
    for (const float x : {0.f, 10.f}) {
        PlaceAt({x, 0, 0});
        for (int i = 0; i < 100; ++i) {
            Stride(Forward * 1.5f);
            RunFrame(Step);
        }
    }
    EXPECT_GT(crate.Position().z, 4);
    EXPECT_NEAR(Position().z, 1 - WallGap, 0.002f);
}

TEST_F(SweepMover, TenMinutesOfRandomWalkNeverFallThroughOrStick) {
    const auto hills = [](float x, float z) { return 0.6f * std::sin(x * 0.7f) * std::cos(z * 0.5f); };
    ObjectAt({}).Add<MeshCollider>(GridMesh(30, hills));
    for (const float heading : {0.f, 90.f, 180.f, 270.f})
        AddMeshBox(Math::Euler(0, heading, 0) * Forward * 13.f, {30, 40, 0.1f}, Math::Euler(0, heading, 0));
    // The fixed seed makes a failure come again on the next run.
    std::mt19937 random(1);
    const auto between = [&](float low, float high) { return std::uniform_real_distribution(low, high)(random); };
    for (int i = 0; i < 25; ++i) {
        const Vector3 at{i % 5 * 5 - 10, between(-0.5f, 1), i / 5 * 5 - 10};
        const Vector3 size{between(0.2f, 3), between(0.2f, 2), between(0.2f, 3)};
        const Quaternion turn = Math::Euler(i % 3 ? between(0, 90) : 0, between(0, 360), 0);
        i % 2 ? void(AddMeshBox(at, size, turn)) : void(AddBox(at, size, turn));
    }

    PlaceAt({2.5f, 3, 2.5f});
    // 40 spells of 20 legs of 25 steps of 0.03 s make the 600 s.
    for (int spell = 0; spell < 40; ++spell) {
        Bounds roamed;
        for (int leg = 0; leg < 20; ++leg) {
            const Vector3 velocity = Math::Euler(0, between(0, 360), 0) * Forward * between(1.5f, 7);
            if (leg % 4 == 0 && Mover.IsGrounded())
                Jump();
            for (int i = 0; i < 25; ++i) {
                const Vector3 before = Position();
                Stride(velocity);
                const Vector3 at = Position();
                roamed.Encapsulate(at);
                ASSERT_TRUE(Bounds::FromCenter({0, 4, 0}, {26, 9.4f, 26}).Contains(at)) << testing::PrintToString(at);
                // The fastest walk makes 0.21 m a step; the rest is room for falling and for being
                // pushed out of things. A longer leap counts as a jump through something.
                ASSERT_LT(Math::Distance(before, at), 1.2f) << testing::PrintToString(at);
                const QueryFilter others{.Skip = [&](const Collider& other) { return &other == &Mover.Collider(); }};
                // This capsule is 0.1 thinner than the body, so touching or shallow contact passes
                // and a deep overlap fails. The mover's own collider has to be skipped, or it
                // would always be found.
                ASSERT_FALSE(Physics::OverlapsAny(Capsule{at + Up * 0.35f, at + Up * 1.45f, 0.25f}, others))
                    << testing::PrintToString(at);
            }
        }
        // A spell is 15 s of walking in 20 directions, so a free body covers far more than 2 m.
        ASSERT_GT(Math::Length(roamed.Size()), 2) << "stuck at " << testing::PrintToString(Position());
    }
}

} // namespace
} // namespace Drovik::Testing
