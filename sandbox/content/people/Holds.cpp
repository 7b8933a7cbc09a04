#include "sandbox/content/people/Holds.h"

namespace Drovik::Sandbox {

using Skeleton::Bone;

Pose AimingArms(Hold hold) {
    switch (hold) {
    case Hold::Pistol:
        // The right arm straight out at the shoulder's height, the left one loose.
        return {.Head = {4, 0, 0}, .RightHand = {0.12f, 1.4f, 0.52f}, .Elbows = {10, 5}};
    case Hold::Rifle:
        // The butt at the right shoulder, the left hand under the barrel.
        return {.Head = {8, 0, -4},
                .LeftHand = {0.07f, 1.33f, 0.44f},
                .RightHand = {0.12f, 1.36f, 0.24f},
                .Elbows = {20, 60}};
    case Hold::Camera:
        // Both hands before the eyes.
        return {.LeftHand = {-0.08f, 1.52f, 0.22f}, .RightHand = {0.1f, 1.52f, 0.22f}, .Elbows = {50, 50}};
    }
    throw Error("Unknown hold");
}

Quaternion RightHandWhenAiming(Hold hold) {
    const auto local = AimingArms(hold).Solve();
    Quaternion turn = local[Bone::RightHand];
    for (Bone bone = Skeleton::JointOf(Bone::RightHand).Parent; bone != Bone::Root;
         bone = Skeleton::JointOf(bone).Parent)
        turn = local[bone] * turn;
    return local[Bone::Root] * turn;
}

} // namespace Drovik::Sandbox
