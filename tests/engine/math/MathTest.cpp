/*
 * Checks rotations, smoothing and curves against results that can be worked out by hand, with an
 * eye to inputs where a plain formula would divide by zero, overshoot or lose an axis.
 */
#include "engine/math/MathJson.h"
#include "engine/math/Rotation.h"
#include "engine/math/Smoothing.h"
#include "tests/support/SceneTest.h"

namespace Drovik::Math {
namespace {

using Testing::IsNear;

TEST(Rotations, AreLeftHandedAndTurnAboutZThenXThenY) {
    EXPECT_THAT(Euler(0, 90, 0) * Forward, IsNear(Right, 1e-6f));
    EXPECT_THAT(Euler(90, 0, 0) * Forward, IsNear(-Up, 1e-6f));
    EXPECT_THAT(Euler(90, 90, 90) * Right, IsNear(Right, 1e-6f)); // right, up, forward, right
    // In the last triple the 90 degrees about x make the turns about y and z coincide; the angles
    // must come back with z at 0.
    for (const Vector3& angles : {Vector3(0), Vector3(10, 200, 350), Vector3(300, 45, 120), Vector3(90, 30, 0)})
        EXPECT_THAT(EulerAngles(Euler(angles)), IsNear(angles, 0.01f));
}

TEST(Rotations, DegenerateDirectionsGiveSoundResults) {
    // Up and -Up are parallel to the usual up vector, and a half turn between opposite directions
    // has no single axis.
    for (const Vector3& direction : {Vector3(3, 1, -2), Up, -Up, -Forward}) {
        EXPECT_THAT(LookRotation(direction) * Forward, IsNear(Normalize(direction), 1e-5f));
        EXPECT_THAT(FromToRotation(-direction, direction) * -direction, IsNear(direction, 1e-5f));
    }
    EXPECT_EQ(LookRotation(Vector3(0)), Quaternion());
    EXPECT_EQ(Angle(Vector3(0), -Vector3(1)), 0);
    // A negated quaternion is the same rotation, so halfway to it along the short way is 45
    // degrees.
    EXPECT_NEAR(Angle(Slerp(Quaternion(), -Euler(0, 90, 0), 0.5f), Euler(0, 45, 0)), 0, 1e-3f);
}

TEST(Smoothing, DoesNotDependOnTheFrameRateNorOvershoot) {
    // One second in total, be it 5 steps of 0.2 or 200 of 0.005.
    const auto after = [](int frames) {
        float value = 0, velocity = 0;
        for (int i = 0; i < frames; ++i)
            value = SmoothDamp(value, 10.f, velocity, 0.5f, 1.f / static_cast<float>(frames));
        return value;
    };
    EXPECT_NEAR(after(5), after(200), 1e-3f);
    // At a speed of 500 a step of 0.1 would fly far past the target; it must end exactly on it.
    float velocity = 500;
    EXPECT_EQ(SmoothDamp(0.f, 1.f, velocity, 0.5f, 0.1f), 1);
}

TEST(Curves, FollowTheirKeysAndSlopes) {
    // The keys come out of order on purpose. From 0 to 2 the slope is 5, so 0.5 gives 2.5; outside
    // the keys the end values hold.
    const auto line = As<Curve>(ParseJson("[[2, 10], [0, 0], [3, 0]]"));
    for (const auto& [time, value] : {std::pair(-1.f, 0.f), {0.5f, 2.5f}, {2.f, 10.f}, {2.9f, 1.f}, {9.f, 0.f}})
        EXPECT_NEAR(line.Evaluate(time), value, 1e-4f);
    // Slopes of 0 and 4 at the ends are those of time squared, which a cubic between the keys
    // reproduces: 1.5 gives 2.25.
    EXPECT_NEAR(As<Curve>(ParseJson("[[0, 0, 0, 0], [2, 4, 4, 4]]")).Evaluate(1.5f), 1.5f * 1.5f, 1e-5f);
}

} // namespace
} // namespace Drovik::Math
