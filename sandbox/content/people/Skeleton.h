#pragma once

#include "sandbox/content/toolkit/ModelBuilder.h"

/// The one skeleton of all people, so that every clip fits everybody. At rest it stands on the origin, facing +z, with
/// its arms hanging.
namespace Drovik::Sandbox::Skeleton {

/// Parents come first. A bone of the right side follows its twin.
enum Bone : uint8_t {
    // clang-format off
    Root, Pelvis, LowerSpine, UpperSpine, Neck, Head, Jaw, Belly,
    LeftBrow, RightBrow, LeftBreast, RightBreast,
    LeftClavicle, RightClavicle, LeftUpperArm, RightUpperArm, LeftLowerArm, RightLowerArm, LeftHand, RightHand,
    LeftFinger, RightFinger, LeftFinger01, RightFinger01,
    LeftUpperLeg, RightUpperLeg, LeftLowerLeg, RightLowerLeg, LeftFoot, RightFoot, LeftToe, RightToe,
    BoneCount
    // clang-format on
};

enum Side { Left, Right };

constexpr Bone On(Side side, Bone leftBone) {
    return static_cast<Bone>(leftBone + static_cast<int>(side));
}

/// Which way along x the side lies.
constexpr float SignOf(Side side) {
    return side == Left ? -1 : 1;
}

/// A bone at rest, in the model's space. Its x axis runs along it.
struct Joint {
    std::string Name;
    Bone Parent;
    Vector3 Position;
    Quaternion Rotation;
};

const Joint& JointOf(Bone bone);

/// Adds the bones below the top node, and returns their nodes by `Bone`.
std::vector<int> AddTo(ModelBuilder& model);

} // namespace Drovik::Sandbox::Skeleton
