#pragma once

#include "sandbox/content/people/Skeleton.h"

namespace Drovik::Sandbox {

/// A body's pose, told by where its hands and feet are; knees and elbows follow. The default stands at ease.
/// Turns are Euler angles in the body's axes: +x bows, +y turns to the right, +z leans to the left.
struct Pose {
    Vector3 Travel;    ///< root motion since the clip's start
    float Heading = 0; ///< likewise

    Vector3 Hips{0, -0.005f, 0}; ///< how far the pelvis is from its place at rest
    Vector3 Pelvis, Spine, Head; ///< turns, each on top of the one before

    /// The wrists, where they would be if the chest were at rest: they go with it. A shoulder is at (0.22, 1.44, 0).
    Vector3 LeftHand{-0.26f, 0.905f, 0.03f}, RightHand{0.26f, 0.905f, 0.03f};
    Vector2 Elbows{10, 10}; ///< left and right: degrees turned outwards

    /// The points under the ankles, from the root; on the ground at height 0.
    Vector3 LeftFoot{-0.11f, 0, 0}, RightFoot{0.11f, 0, 0};
    Vector2 Heels; ///< left and right: degrees rolled up onto the ball of the foot, or (below 0) back onto the heel

    static Pose Mix(const Pose& from, const Pose& to, float t);
    /// Left for right.
    Pose Mirrored() const;

    /// Each bone's rotation in its parent.
    std::array<Quaternion, Skeleton::BoneCount> Solve() const;
};

} // namespace Drovik::Sandbox
