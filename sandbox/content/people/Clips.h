#pragma once

#include "sandbox/content/people/Pose.h"
#include "sandbox/content/toolkit/ResourceTree.h"

namespace Drovik::Sandbox {

struct Clip {
    float Seconds;
    bool Loop;
    std::function<Pose(float phase)> PoseAt; ///< for 0..1
};

struct KeyPose {
    float Seconds;
    Pose Value;
};

/// Eases from pose to pose. The first is at 0 seconds.
Clip Once(std::vector<KeyPose> keys);
/// The same, returning to the first pose after `seconds`.
Clip Looped(float seconds, std::vector<KeyPose> keys);

/// A way of walking or running. A foot on the ground stays where it was put.
struct Gait {
    Vector3 Velocity;
    float Seconds;    ///< for two steps
    float Stance;     ///< the share of that time for which a foot is on the ground
    float Lift;       ///< of a foot in the air
    float PushOff;    ///< degrees that the heel rises before the foot leaves the ground
    float Bob;        ///< how much higher than on average the hips are above a planted foot: below 0 in a run
    Vector3 ArmSwing; ///< how far a hand goes up and forwards as the other side's foot does
    Pose Carriage;
};

/// All gaits are in step, so that they blend: the left foot is in the middle of its stance at phase 0.
Clip Stride(const Gait& gait);

/// Adds the clip at `ClipAddress(name)`, and gives it the next animation id.
void AddClip(ResourceTree& tree, const std::string& name, const Clip& clip);

} // namespace Drovik::Sandbox
