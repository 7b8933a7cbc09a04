/*
 * Runs rigid bodies through whole simulated seconds and compares the outcome with closed-form
 * physics or with where things must come to rest. A test builds its scene from crates, tiles and
 * boxes, changes something on a body, advances time with RunFrame or RunFor, then reads the pose,
 * velocity, sleep state or recorded callbacks. Many tests first let the bodies fall asleep on
 * purpose, because a change to the ground, a layer or a neighbour must reach a sleeping body too.
 */
#include "engine/physics/HingeJoint.h"
#include "tests/support/Obstacles.h"
#include "tests/support/SceneTest.h"

namespace Drovik::Testing {
namespace {

using namespace Engine;
using Math::Forward, Math::Right, Math::Up;
using Combine = PhysicsMaterial::Combine;

class Bodies : public SceneTest {
protected:
    static constexpr float Step = FrameTime;

    // With the fixed step equal to the frame time, one frame's worth of time holds one simulation
    // step, which the formulas written in Step rely on.
    Bodies() { Time::SetFixedDeltaTime(Step); }

    // Without gravity, a body is moved only by what the test applies to it, so its velocity can be
    // compared exactly.
    static Rigidbody& AddFloating(const Vector3& center, const Vector3& size = Vector3(1)) {
        Rigidbody& body = AddCrate(center, size);
        body.SetUseGravity(false);
        return body;
    }
};

TEST_F(Bodies, FallDragAndSpinCapFollowTheirLaws) {
    Rigidbody &falling = AddCrate({}), &dragged = AddFloating({10, 0, 0}), &spun = AddFloating({20, 0, 0});
    dragged.SetDrag(2);
    dragged.SetVelocity(Forward * 10.f);
    spun.SetAngularVelocity(Up * 50.f);
    RunFor(1);
    EXPECT_NEAR(falling.Velocity().y, -9.81f, 0.001f);
    // Velocity is updated before position, so step k moves the body by k * 9.81 * Step². Summed
    // over the 1 / Step steps of a second, that gives 9.81 / 2 * (1 + Step), slightly more than
    // the continuous 9.81 / 2.
    EXPECT_NEAR(falling.Object().Position().y, -9.81f / 2 * (1 + Step), 0.001f);
    // Drag scales the velocity by 1 - 2 * Step once a step. At 64 steps a second the 10 m/s shrink
    // to about 1.31.
    EXPECT_NEAR(dragged.Velocity().z, 10 * std::pow(1 - 2 * Step, 64), 0.001f);
    // The spin asked for was 50 rad/s; the default cap holds it at 7.
    EXPECT_THAT(spun.AngularVelocity(), IsNear(Up * 7.f, 0.001f));
}

TEST_F(Bodies, ForcesLastOneStepAndWake) {
    // The same push of 8 on a mass of 4 under each mode: the continuous modes are multiplied by
    // the step, and Force and Impulse are divided by the mass, so Force gives 8 / 4 * Step and
    // Impulse 8 / 4.
    for (const auto [mode, speed] : {std::pair(ForceMode::Force, 2 * Step),
                                     {ForceMode::Acceleration, 8 * Step},
                                     {ForceMode::Impulse, 2.f},
                                     {ForceMode::VelocityChange, 8.f}}) {
        Rigidbody& body = AddFloating({static_cast<int>(mode) * 10, 0, 0});
        body.SetMass(4);
        body.Sleep();
        RunFrame();
        EXPECT_TRUE(body.IsSleeping());
        body.AddForce(Forward * 8.f, mode);
        // Three steps rather than one, since a force that stayed on would give three times the
        // expected speed.
        RunFor(3 * Step);
        EXPECT_THAT(body.Velocity(), IsNear(Forward * speed, 1e-5f));
    }
    // A force that isn't finite is reported as one problem.
    AddFloating({0, 10, 0}).AddForce(Vector3(NAN));
    EXPECT_EQ(TakeProblems().size(), 1);
}

TEST_F(Bodies, ABodyTurnsAboutItsCentreOfMass) {
    Rigidbody& body = AddFloating({}, {1, 2, 3});
    body.SetMass(12);
    // A solid box has m / 12 * (b² + c²) about each axis: with a mass of 12 that is 4 + 9, 1 + 9
    // and 1 + 4.
    EXPECT_THAT(body.InertiaTensor(), IsNear(Vector3(13, 10, 5), 0.001f));
    body.SetCenterOfMass(Right);
    body.SetInertiaTensor({1, 2, 4});
    EXPECT_THAT(body.WorldCenterOfMass(), IsNear(Right, 1e-6f));

    // Two opposite impulses, each a metre from the centre of mass, cancel as a push and add up as
    // a turn: 2π of angular impulse over the inertia of 2 about Y makes π rad/s, half a turn in
    // the second that follows.
    body.AddForceAtPosition(Right * Math::Pi, {1, 0, 1}, ForceMode::Impulse);
    body.AddForceAtPosition(Right * -Math::Pi, {1, 0, -1}, ForceMode::Impulse);
    RunFor(1);
    EXPECT_THAT(body.AngularVelocity(), IsNear(Up * Math::Pi, 0.001f));
    // The centre of mass stays at x = 1 while the body's origin swings round it from x = 0 to x =
    // 2.
    EXPECT_THAT(body.Position(), IsNear(Right * 2.f, 0.01f));
    // The collider has to swing along: its near face is half of 3 metres before z = 0, so the ray
    // from z = -5 meets it after 3.5.
    EXPECT_NEAR(Physics::Raycast({2, 0, -5}, Forward).value().Distance, 3.5f, 0.01f);
}

/// A new centre of mass moves the body's parts within it: it stays in the world, so that what sleeps against it isn't
/// woken as if it had gone, and it rests where it lay.
TEST_F(Bodies, MovingTheCentreOfMassLeavesTheBodyInPlace) {
    AddFloor();
    Rigidbody &moved = AddCrate({0, 0.5f, 0}), &neighbour = AddCrate({1, 0.5f, 0});
    RunFor(1);
    ASSERT_TRUE(neighbour.IsSleeping());
    for (const Vector3& center : {Vector3(0, -0.2f, 0.1f), Vector3(0.1f, -0.3f, 0)}) {
        // Each round starts from the default centre, so the second offset is set afresh and not on
        // top of the first.
        moved.ResetCenterOfMass();
        EXPECT_THAT(moved.CenterOfMass(), IsNear(Vector3(), 1e-6f));
        moved.SetCenterOfMass(center);
        RunFrame();
        EXPECT_THAT(moved.WorldCenterOfMass(), IsNear(moved.Position() + center, 1e-3f));
    }
    RunFor(0.25f);
    EXPECT_TRUE(neighbour.IsSleeping());
    EXPECT_THAT(moved.Position(), IsNear(Up * 0.5f, 0.01f));
}

TEST_F(Bodies, TheDrawnPoseLagsButStepsAndQueriesSeeTheSimulatedOne) {
    Rigidbody& body = AddFloating({});
    body.SetInterpolated(true);
    body.SetVelocity(Forward / Step);
    // The body covers a metre a step. Two steps fit and a quarter of one is left over, so the
    // simulated z is 2 while the drawn one is a quarter of the way from 1 to 2.
    RunFrame(2.25f * Step);
    EXPECT_FLOAT_EQ(body.Object().Position().z, 1.25f);
    // The query sees the simulated box, whose near face is at 2 - 0.5.
    EXPECT_NEAR(Physics::Raycast({}, Forward).value().Distance, 1.5f, 1e-5f);

    // Turning the object must not write its lagging drawn position, 1.25, back into the
    // simulation.
    body.Object().SetRotation(Math::Euler(0, 90, 0));
    EXPECT_FLOAT_EQ(body.Position().z, 2);
    body.Object().SetPosition({0, 0, 50});
    RunFrame(Step);
    // A position that is set counts as a jump, not as something to blend towards from the old
    // place: one step leads from 50 to 51, and the leftover quarter draws 50.25.
    EXPECT_FLOAT_EQ(body.Object().Position().z, 50.25f);
}

TEST_F(Bodies, ACrateLandsOnceSleepsAndFallsWhenTheFloorGoes) {
    Collider& floor = ObjectAt({}).Add<MeshCollider>(GridMesh(8));
    Rigidbody& crate = AddCrate({0, 1, 0});
    std::vector<float> impacts;
    crate.OnCollisionEnter.Subscribe([&](const Collision& collision) {
        EXPECT_EQ(&collision.Other, &floor);
        impacts.push_back(Math::Dot(collision.RelativeVelocity, collision.Normal));
    });
    RunFor(3);
    EXPECT_THAT(crate.Position(), IsNear(Up * 0.5f, 0.03f));
    EXPECT_TRUE(crate.IsSleeping());
    // Waking on a floor it already touches isn't a new collision, so the list below must still
    // hold one impact.
    crate.WakeUp();
    RunFor(2);
    // The crate's underside falls half a metre, so it lands at sqrt(2 * 9.81 * 0.5) = sqrt(9.81),
    // about 3.1 m/s.
    EXPECT_THAT(impacts, testing::ElementsAre(testing::FloatNear(std::sqrt(9.81f), 0.3f)));

    floor.Object().Destroy();
    RunFor(1);
    EXPECT_LT(crate.Position().y, -3);
}

/// Ground that is filed after a body, a tile at a time as a street streams in, holds it as well as ground that was
/// there first, whether it arrives ahead of a sliding body or under a sleeping one; and taking tiles away leaves the
/// others in place.
TEST_F(Bodies, GroundThatArrivesAfterABodyHoldsItUntilItGoes) {
    const auto tile = GridMesh(2);
    const auto addTile = [&](const Vector3& at) -> SceneObject& {
        Collider& ground = ObjectAt(at).Add<MeshCollider>(tile);
        ground.SetMaterial({.StaticFriction = 0, .DynamicFriction = 0, .FrictionCombine = Combine::Minimum});
        return ground.Object();
    };
    std::deque<Ref<SceneObject>> street{&addTile({})};
    Rigidbody &slider = AddCrate({0, 0.5f, 0}), &sleeper = AddCrate({-10, 0.5f, 0});
    Ref<SceneObject> under = &addTile({-10, 0, 0});
    RunFor(1);
    ASSERT_TRUE(sleeper.IsSleeping());

    slider.SetVelocity(Forward * 4.f);
    constexpr int Tiles = 8; ///< of two metres, each laid half a second ahead of the slider
    for (int laid = 1; laid < Tiles; ++laid) {
        street.emplace_back(&addTile(Forward * (laid * 2.f)));
        // Three tiles remain: the newest, the one the slider is on and the one behind it. The tile
        // that goes is thus never under the slider.
        if (street.size() > 3) {
            street.front()->Destroy();
            street.pop_front();
        }
        // The sleeper's ground is replaced by a new tile in the same place.
        SceneObject& next = addTile({-10, 0, 0});
        // Old and new tile overlap for a frame, so the sleeper is never without ground.
        RunFrame();
        std::exchange(under, &next)->Destroy();
        RunFor(0.5f);
        EXPECT_NEAR(slider.Position().y, 0.5f, 0.05f) << "on tile " << laid;
        EXPECT_NEAR(sleeper.Position().y, 0.5f, 0.05f) << "after tile " << laid;
    }
    under->Destroy();
    RunFor(1);
    // With no tile laid past the last one, the slider has run off the end, and the sleeper has
    // lost its only ground.
    EXPECT_GT(slider.Position().z, Tiles * 2);
    EXPECT_LT(slider.Position().y, -1);
    EXPECT_LT(sleeper.Position().y, -1);
}

TEST_F(Bodies, FrictionIsCombinedAndInnerEdgesDontTrip) {
    auto& floor = ObjectAt({}).Add<MeshCollider>(GridMesh(40));
    floor.SetMaterial(
        {.StaticFriction = 1, .DynamicFriction = 0.5f, .FrictionCombine = PhysicsMaterial::Combine::Multiply});
    Rigidbody& crate = AddCrate({0.3f, 0.25f, -15}, {1.5f, 0.5f, 1.5f});
    RunFor(0.25f);
    crate.SetVelocity(Forward * 10.f);
    RunFor(5);
    // Stopping takes v² / (2µg). The floor's 0.5 times 0.6 for the crate makes µ = 0.3, so 10 m/s
    // last for about 17 metres and the crate stops near z = 2. Catching on an edge between the
    // mesh's triangles would stop it short or push it off x = 0.3.
    EXPECT_THAT(crate.Position(), IsNear(Vector3(0.3f, 0.25f, -15 + 100 / (2 * 0.3f * 9.81f)), 0.7f));
}

TEST_F(Bodies, LayersIgnoredPairsAndTriggersPassThrough) {
    Physics::SetLayersCollide(0, 5, false);
    Collider& floor = AddFloor();
    Rigidbody &onLayer = AddCrate({0, 0.5f, 0}), &ignored = AddCrate({5, 0.5f, 0}), &trigger = AddCrate({10, 0.5f, 0});
    // A second box of the same body, one metre up on an object of its own, which keeps its layer
    // when the parent's changes.
    SceneObject& upper = SceneObject::Create("Upper", &onLayer.Object());
    upper.Add<BoxCollider>();
    upper.SetLocalPosition(Up);
    RunFor(2);

    onLayer.Object().SetLayer(5);
    Physics::IgnoreCollision(floor, *ignored.Object().Get<Collider>());
    trigger.Object().Get<Collider>()->SetTrigger(true);
    RunFor(2);
    // The lower box now passes through the floor, so the body sinks by a metre until the upper one
    // carries it.
    EXPECT_NEAR(upper.Position().y, 0.5f, 0.02f);
    EXPECT_LT(ignored.Position().y, -5);
    EXPECT_LT(trigger.Position().y, -5);
}

TEST_F(Bodies, AKinematicBodyStaysPutAndLiftsWhatSleepsOnIt) {
    Rigidbody& lift = AddMeshBox({}, {4, 1, 4}).Object().Add<Rigidbody>();
    lift.SetKinematic(true);
    Rigidbody& crate = AddCrate(Up);
    RunFor(2);
    ASSERT_TRUE(crate.IsSleeping());
    for (int i = 1; i <= 100; ++i) {
        // The lift is moved by its transform alone, a centimetre a frame. The crate sleeping on it
        // has to wake and ride along, ending a metre above its start at y = 1.
        lift.Object().SetPosition(Up * (i * 0.01f));
        RunFrame();
    }
    RunFor(1);
    EXPECT_NEAR(crate.Position().y, 2, 0.02f);
    lift.SetKinematic(false);
    RunFor(1);
    EXPECT_LT(lift.Position().y, -3);
}

TEST_F(Bodies, EveryTriggerEnterGetsItsExit) {
    Collider& zone = AddBox({}, {4, 4, 4});
    zone.SetTrigger(true);
    AddFloor(); // static like the zone, so never reported
    Rigidbody& walker = AddCrate({10, 1, 0});
    walker.SetKinematic(true);
    auto& hand = SceneObject::Create("Hand", &walker.Object()).Add<SphereCollider>();
    hand.SetTrigger(true);

    std::string events;
    zone.OnTriggerEnter().Subscribe([&](Collider& other) { events += &other == &hand ? "H" : "B"; });
    zone.OnTriggerExit().Subscribe([&](Collider& other) { events += &other == &hand ? "h" : "b"; });
    hand.OnTriggerEnter().Subscribe([&](Collider& other) { EXPECT_EQ(&other, &zone); });
    int inside = 0;
    walker.OnTriggerEnter().Subscribe([&](Collider&) { ++inside; });
    walker.OnTriggerExit().Subscribe([&](Collider&) { --inside; });
    // Applies one change, lets three steps deliver its events and hands them over, leaving the
    // string empty for the next change.
    const auto after = [&](const std::function<void()>& change) {
        change();
        RunFor(3 * Step);
        return std::exchange(events, {});
    };

    EXPECT_EQ(after([&] { hand.Object().SetPosition(Up); }), "H");
    // The hand was moved alone, so it is now 10 metres to the side of its parent. Bringing the
    // walker in carries the hand out, and the exit is reported before the enter.
    EXPECT_EQ(after([&] { walker.SetPosition(Up); }), "hB");
    EXPECT_EQ(after([&] { hand.Object().SetLocalPosition({}); }), "H");
    // The walker hears about both colliders of its body: its own box and the hand.
    EXPECT_EQ(inside, 2);
    EXPECT_EQ(after([&] { hand.Destroy(); }), "h");
    EXPECT_EQ(after([&] { zone.SetEnabled(false); }), "b");

    // This handler switches the zone off in the middle of an enter, and the exit must still
    // follow, so that the count returns to zero.
    zone.OnTriggerEnter().Subscribe([&](Collider&) { zone.SetEnabled(false); });
    EXPECT_EQ(after([&] { zone.SetEnabled(true); }), "Bb");
    EXPECT_EQ(inside, 0);
}

TEST_F(Bodies, AHingeSwingsToItsLimitFollowsItsBodyAndBreaks) {
    Rigidbody& car = AddFloating({}, {2, 1, 4});
    car.SetMass(1000);
    car.SetCenterOfMass({0, -0.3f, 0.5f});
    Rigidbody& door = ObjectAt({1, 0, 1}).Add<Rigidbody>();
    // The box reaches back from the object's origin, so the hinge sits at the door's front edge.
    door.Object().Add<BoxCollider>(Vector3(0.1f, 1, 1), Vector3(0, 0, -0.5f));
    door.SetMass(10);
    door.SetUseGravity(false);
    const Ref<HingeJoint> hinge = door.Object().Add<HingeJoint>(
        HingeJoint::Settings{.ConnectedBody = car, .Axis = Up, .Limits = {{-60, 0}}, .BreakForce = 30000});

    // The target lies beyond the limit, so the spring keeps pressing the door against the stop at
    // -60.
    hinge->SetSpring({{.Strength = 50, .TargetAngle = -90}});
    RunFor(0.125f);
    EXPECT_LT(hinge->Velocity(), -10);
    car.SetVelocity(Forward);
    RunFor(2);
    EXPECT_NEAR(hinge->Angle(), -60, 2);
    EXPECT_THAT(door.Position(), IsNear(car.Object().TransformPoint({1, 0, 1}), 0.01f));
    // Measures the angle from the two poses as well, so that the hinge's own reading isn't the
    // only witness.
    EXPECT_NEAR(Math::SignedAngle(car.Object().Forward(), door.Object().Forward(), Up), -60, 2);

    // An impulse of 1000 taken up within one step of 1/64 s amounts to some 64000 N, above the
    // 30000 the hinge bears.
    door.AddForce(Up * 1000.f, ForceMode::Impulse);
    RunFrame();
    EXPECT_FALSE(hinge);

    door.Object().Add<HingeJoint>(HingeJoint::Settings{.ConnectedBody = car});
    RunFrame();
    // The connected body goes first; the steps after it have to run with the door's hinge left
    // over.
    car.Object().Destroy();
    RunFor(0.125f);
}

TEST_F(Bodies, AMotorTurnsAHingeOnTheWorld) {
    Rigidbody& sign = AddCrate({5, 3, 0});
    auto& hinge = sign.Object().Add<HingeJoint>(HingeJoint::Settings{.Axis = Up});
    hinge.SetMotor({{.TargetVelocity = 90, .Force = 100}});
    RunFor(1);
    EXPECT_NEAR(hinge.Angle(), 90, 2);
    EXPECT_THAT(sign.Position(), IsNear(Vector3(5, 3, 0), 0.001f));
    // The new target is slower than the current spin. With FreeSpin the motor doesn't brake, so
    // the sign keeps its 90 degrees a second.
    hinge.SetMotor({{.TargetVelocity = 10, .Force = 100, .FreeSpin = true}});
    RunFor(1);
    EXPECT_NEAR(hinge.Velocity(), 90, 1);
}

} // namespace
} // namespace Drovik::Testing
