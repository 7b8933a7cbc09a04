/*
 * Looks up a bone by its place in a fixed table, and gives nothing for a number outside 1 to 18.
 */
#pragma once

#include "game/players/Bone.h"

#include <iterator>
#include <optional>

namespace Drovik::BoneConvertTable {

/// The bone for the server's number, which counts from 1.
constexpr std::optional<Bone> BoneFromIndex(int index) {
    using enum Bone;
    // The order here is the server's, not that of `Bone`: 2 gives `Head` and 18 gives `Jaw`.
    constexpr Bone Bones[]{UpperSpine,   Head,          LeftUpperArm, RightUpperArm, LeftHand,      RightHand,
                           LeftUpperLeg, RightUpperLeg, LeftFoot,     RightFoot,     RightLowerLeg, LeftLowerLeg,
                           LeftLowerArm, RightLowerArm, LeftClavicle, RightClavicle, Neck,          Jaw};
    return index >= 1 && index <= std::ssize(Bones) ? std::optional(Bones[index - 1]) : std::nullopt;
}

} // namespace Drovik::BoneConvertTable
