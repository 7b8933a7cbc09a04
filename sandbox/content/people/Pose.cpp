/*
 * Turns a Pose, given by hand and foot positions and a few body angles, into one local rotation
 * per bone. Solve works in the model's axes: it turns the trunk first, then places legs from the
 * pelvis and arms from the chest with a shared two-bone solver, and finally rewrites each turn
 * relative to the bone's parent. That order matters, since the limbs read the trunk's turns. Mix
 * and Mirrored derive new poses before any solving.
 */
#include "sandbox/content/people/Pose.h"

namespace Drovik::Sandbox {
namespace {

using Skeleton::Bone;
using Skeleton::JointOf;
using Skeleton::Side;

/// For each bone, how it is turned from rest, in the model's axes.
using Turns = std::array<Quaternion, Skeleton::BoneCount>;

Vector3 RestOf(Bone bone) {
    return JointOf(bone).Position;
}

/// Turns the two bones above `end` to bring it to `reach`, which is from the limb's top and in the axes of `base`.
/// The middle joint sticks out forwards for a `bend` of 1 and backwards for -1, then swings round by `twist`.
void SolveLimb(Turns& turns, Bone end, const Quaternion& base, const Vector3& reach, float bend, float twist) {
    // The limb is found by walking up two parents, so `end` has to be a hand or a foot.
    const Bone lower = JointOf(end).Parent, upper = JointOf(lower).Parent;
    const float a = Math::Distance(RestOf(upper), RestOf(lower)), b = Math::Distance(RestOf(lower), RestOf(end));
    // A target out of reach leaves the limb straight and pointing at it; an arm of 0.28 + 0.27
    // stops at 0.55. The lower bound keeps the division below away from zero.
    const float length = Math::Clamp(Math::Length(reach), 0.05f, a + b);
    // The law of cosines gives the angle between a bone and the line to the target. For an arm
    // reaching 0.4 these are about 42.4 and 44.3 degrees, so the elbow bends by 86.7. At full
    // stretch rounding may take the cosine past 1, where acos gives NaN.
    const auto angleAt = [&](float side, float opposite) {
        const float cosine = (side * side + length * length - opposite * opposite) / (2 * side * length);
        return std::acos(Math::Clamp(cosine, -1, 1)) * Math::Rad2Deg;
    };

    const float swing = std::atan2(-reach.z, -reach.y) * Math::Rad2Deg;
    const float spread = std::atan2(reach.x, std::hypot(reach.y, reach.z)) * Math::Rad2Deg;
    // The twist applies first, about the limb's own line, so it moves the knee or elbow without
    // moving the end.
    const Quaternion aim = base * Math::Euler(swing, 0, spread) * Math::Euler(0, twist, 0);
    turns[upper] = aim * Math::Euler(-bend * angleAt(a, b), 0, 0);
    turns[lower] = aim * Math::Euler(bend * angleAt(b, a), 0, 0);
}

void SolveLeg(Turns& turns, Side side, const Vector3& pelvis, const Vector3& place, float heel) {
    constexpr float HeelBehindAnkle = 0.06f, MaxToeBend = 55;
    const Bone foot = On(side, Bone::LeftFoot), toe = On(side, Bone::LeftToe);
    turns[foot] = Math::Euler(heel, 0, 0);
    // The toe stays flat until the heel passes 55 degrees: 30 gives 0, 70 gives 15. Rocked back on
    // the heel, it goes up with the foot, so -20 gives -20.
    turns[toe] = Math::Euler(heel - Math::Clamp(heel, 0, MaxToeBend), 0, 0);

    const Vector3 pivot = heel > 0 ? Vector3(0, RestOf(toe).y, RestOf(toe).z) : Vector3(0, 0, -HeelBehindAnkle);
    // The foot turns about a point that stays put: the toe joint when the heel rises, the back of
    // the heel otherwise. A heel of 30 lifts the ankle from 0.085 to about 0.141 and carries it
    // 0.05 forwards.
    const Vector3 ankle = place + pivot + turns[foot] * (Math::Up * RestOf(foot).y - pivot);
    const Quaternion& base = turns[Bone::Pelvis];
    const Vector3 hip = pelvis + base * (RestOf(On(side, Bone::LeftUpperLeg)) - RestOf(Bone::Pelvis));
    SolveLimb(turns, foot, base, Math::Inverse(base) * (ankle - hip), 1, 0);
}

void SolveArm(Turns& turns, Side side, const Vector3& wrist, float elbow) {
    const Bone hand = On(side, Bone::LeftHand);
    // The wrist is given for a chest at rest, so the shoulder's rest position is enough; the
    // chest's turn comes in as the base.
    const Vector3 reach = wrist - RestOf(On(side, Bone::LeftUpperArm));
    SolveLimb(turns, hand, turns[Bone::UpperSpine], reach, -1, -SignOf(side) * elbow);
    turns[hand] = turns[On(side, Bone::LeftFinger)] = turns[On(side, Bone::LeftFinger01)] =
        turns[On(side, Bone::LeftLowerArm)];
}

} // namespace

Pose Pose::Mix(const Pose& from, const Pose& to, float t) {
    Pose pose;
    // A field of Pose missing from this list would keep its default in mixed poses. Angles blend
    // as plain numbers, so 350 to 10 goes back through 180.
    const auto mix = [&](auto... field) { ((pose.*field = Math::LerpUnclamped(from.*field, to.*field, t)), ...); };
    mix(&Pose::Travel, &Pose::Heading, &Pose::Hips, &Pose::Pelvis, &Pose::Spine, &Pose::Head, &Pose::LeftHand,
        &Pose::RightHand, &Pose::Elbows, &Pose::LeftFoot, &Pose::RightFoot, &Pose::Heels);
    return pose;
}

Pose Pose::Mirrored() const {
    // Mirroring left to right flips x in positions, but in turns it flips y and z and keeps the
    // bow about x.
    const Vector3 place(-1, 1, 1), turn(1, -1, -1);
    return {Travel * place,       -Heading,          Hips * place,      Pelvis * turn,
            Spine * turn,         Head * turn,       RightHand * place, LeftHand * place,
            {Elbows.y, Elbows.x}, RightFoot * place, LeftFoot * place,  {Heels.y, Heels.x}};
}

Turns Pose::Solve() const {
    Turns turns;
    turns[Bone::Root] = {};
    turns[Bone::Pelvis] = Math::Euler(Pelvis);
    turns[Bone::LowerSpine] = turns[Bone::Pelvis] * Math::Euler(Spine / 2.f);
    // Measured from the pelvis, not from the lower spine, so Spine is the whole bend: 20 gives 10
    // below and 20 here.
    turns[Bone::UpperSpine] = turns[Bone::Pelvis] * Math::Euler(Spine);
    turns[Bone::Neck] = turns[Bone::UpperSpine] * Math::Euler(Head / 2.f);
    turns[Bone::Head] = turns[Bone::UpperSpine] * Math::Euler(Head);
    // These bones have no pose of their own and go with their parents, which must have been turned
    // already.
    for (int bone = Bone::Jaw; bone <= Bone::RightClavicle; ++bone)
        turns[bone] = turns[JointOf(static_cast<Bone>(bone)).Parent];

    const Vector3 pelvis = RestOf(Bone::Pelvis) + Hips;
    SolveLeg(turns, Side::Left, pelvis, LeftFoot, Heels.x);
    SolveLeg(turns, Side::Right, pelvis, RightFoot, Heels.y);
    SolveArm(turns, Side::Left, LeftHand, Elbows.x);
    SolveArm(turns, Side::Right, RightHand, Elbows.y);

    Turns local;
    local[Bone::Root] = Math::Euler(0, Heading, 0);
    for (int bone = Bone::Pelvis; bone < Bone::BoneCount; ++bone) {
        const Skeleton::Joint& joint = JointOf(static_cast<Bone>(bone));
        // The rest rotations enter here, so a body with no turns gets back exactly the skeleton's
        // rest rotations.
        local[bone] =
            Math::Inverse(turns[joint.Parent] * JointOf(joint.Parent).Rotation) * turns[bone] * joint.Rotation;
    }
    return local;
}

} // namespace Drovik::Sandbox
