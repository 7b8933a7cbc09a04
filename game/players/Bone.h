/*
 * Numbers the bones from 0 in the order written, so a name put in between shifts the value of each
 * one after it.
 */
#pragma once

namespace Drovik {

/// The bones of a character model.
enum class Bone {
    Root,
    Pelvis,
    LeftUpperLeg,
    LeftLowerLeg,
    RightUpperLeg,
    RightLowerLeg,
    LeftToe,
    RightToe,
    UpperSpine,
    LowerSpine,
    Neck,
    Head,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand,
    LeftFoot,
    RightFoot,
    LeftClavicle,
    RightClavicle,
    RightFinger,
    LeftFinger,
    RightFinger01,
    LeftFinger01,
    Jaw,
    Belly,
    LeftBreast,
    RightBreast,
    LeftBrow,
    RightBrow,
    // Not a bone: it equals the number of those above, 32, as long as it stays last.
    LastBone
};

} // namespace Drovik
