#include "engine/physics/BallJoint.h"
#include "tests/support/Obstacles.h"
#include "tests/support/SceneTest.h"

namespace Drovik::Testing {
namespace {

using namespace Engine;
using Math::Forward;

const Vector3 Back = -Forward;

class Joints : public SceneTest {
protected:
    Joints() { Time::SetFixedDeltaTime(FrameTime); }

    static Rigidbody& AddFloating(const Vector3& center, float mass, const Vector3& size = Vector3(1)) {
        Rigidbody& body = AddCrate(center, size);
        body.SetUseGravity(false);
        body.SetMass(mass);
        return body;
    }
};

/// A heavy body running ahead jerks a light one along behind it. Both then go at the speed that an impulse between
/// the two gives, the heavy one's inverse mass multiplied by the scale: v / (1 + scale × light / heavy).
TEST_F(Joints, TheMassScaleWeighsTheOwnBodyAgainstTheConnectedOne) {
    constexpr float Heavy = 4, Light = 1, Speed = 3;
    float place = 0;
    for (const float scale : {1.f, 0.5f, 2.f, 0.01f}) {
        SCOPED_TRACE(scale);
        const Vector3 at(place += 10, 0, 0);
        Rigidbody &car = AddFloating(at, Heavy), &trailer = AddFloating(at + Back * 2.f, Light);
        car.Object().Add<BallJoint>(BallJoint::Settings{
            .ConnectedBody = trailer, .Anchor = Back, .ConnectedAnchor = Forward, .MassScale = scale});
        car.SetVelocity(Forward * Speed);
        RunFrame();
        const float shared = Speed / (1 + scale * Light / Heavy);
        EXPECT_NEAR(trailer.Velocity().z, shared, 0.001f);
        EXPECT_NEAR(car.Velocity().z, shared, 0.001f);
    }
}

/// Through a pull off its centre the scale also reaches the inertia: the body turns and moves, step after step, as one
/// whose mass is divided by the scale.
TEST_F(Joints, AScaledBodyMovesAsOneOfItsMassDividedByTheScale) {
    constexpr float Scale = 0.5f, Mass = 1000;
    const auto addPair = [](const Vector3& at, float mass, float scale) {
        Rigidbody &own = AddFloating(at, mass, {2, 1, 4}), &towed = AddFloating(at + Vector3(1.5f, 0, -3.5f), 300);
        own.Object().Add<BallJoint>(BallJoint::Settings{.ConnectedBody = towed,
                                                        .Anchor = {1, 0.3f, -2.5f},
                                                        .ConnectedAnchor = {-0.5f, 0.3f, 1},
                                                        .MassScale = scale});
        towed.SetVelocity({2, 1, -3});
        own.SetAngularVelocity({0, 0.5f, 0});
        return std::pair<Rigidbody*, Rigidbody*>(&own, &towed);
    };
    const Vector3 apart(30, 0, 0);
    const auto [scaled, itsTowed] = addPair({}, Mass, Scale);
    const auto [heavier, heaviersTowed] = addPair(apart, Mass / Scale, 1);
    RunFor(1);
    EXPECT_GT(Math::Length(scaled->AngularVelocity() - Vector3(0, 0.5f, 0)), 0.1f) << "the pull turned it";
    EXPECT_THAT(scaled->Position() + apart, IsNear(heavier->Position(), 0.002f));
    EXPECT_THAT(scaled->Velocity(), IsNear(heavier->Velocity(), 0.002f));
    EXPECT_THAT(scaled->AngularVelocity(), IsNear(heavier->AngularVelocity(), 0.002f));
    EXPECT_THAT(itsTowed->Velocity(), IsNear(heaviersTowed->Velocity(), 0.002f));
}

TEST_F(Joints, AMassScaleThatIsNotAPositiveNumberIsRefused) {
    Rigidbody &own = AddFloating({}, 1), &other = AddFloating(Back * 2.f, 1);
    for (const float scale : {0.f, -1.f, Math::Infinity, NAN})
        own.Object().Add<BallJoint>(BallJoint::Settings{.ConnectedBody = other, .MassScale = scale});
    own.SetVelocity(Forward);
    RunFrame();
    EXPECT_EQ(TakeProblems().size(), 4);
    EXPECT_EQ(other.Velocity(), Vector3()) << "none of them holds";
}

} // namespace
} // namespace Drovik::Testing
