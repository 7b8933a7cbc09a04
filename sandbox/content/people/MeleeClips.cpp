#include "sandbox/content/people/ItemClips.h"

namespace Drovik::Sandbox {
namespace {

using namespace ItemClips;

/// A blow from a guard: drawn back, struck, and back on guard. Times are in seconds.
struct Swing {
    float Drawn, Struck, Seconds;
    Pose Back, Out;         ///< the changes from the guard, drawn and struck
    float HitStart, HitEnd; ///< normalised
};

Pose Plus(Pose pose, const Pose& change) {
    pose.Hips += change.Hips;
    pose.Pelvis += change.Pelvis;
    pose.Spine += change.Spine;
    pose.Head += change.Head;
    if (change.LeftHand != Pose().LeftHand)
        pose.LeftHand = change.LeftHand;
    if (change.RightHand != Pose().RightHand)
        pose.RightHand = change.RightHand;
    return pose;
}

Clip Strike(const Pose& guard, const Swing& swing) {
    return Once({{0, guard},
                 {swing.Drawn, Plus(guard, swing.Back)},
                 {swing.Struck, Plus(guard, swing.Out)},
                 {swing.Seconds, guard}});
}

/// A combo of three, and one for walking, which only moves the upper body.
void AddFighting(Group& group, const std::string& prefix, const Pose& guard, std::span<const Swing, 4> swings) {
    AddCarriage(group, prefix, guard);
    for (size_t step = 0; step < 3; ++step) {
        const Swing& swing = swings[step];
        group.AddBlow("Attack", fmt::format("{}_attack_{}", prefix, step), Strike(guard, swing), swing.HitStart,
                      swing.HitEnd);
    }
    const Swing& moving = swings[3];
    group.AddBlow("AttackOnMove", prefix + "_attack_on_move", Strike(guard, moving), moving.HitStart, moving.HitEnd);
}

// clang-format off
/// A left jab, a left hook and a right cross; the fists' hit boxes are the left hand for the first two.
const Swing Punches[] = {
    {0.06f, 0.14f, 0.45f, {.Spine = {0, 5, 0}}, {.Spine = {0, 12, 0}, .LeftHand = {-0.02f, 1.45f, 0.55f}}, 0.2f, 0.5f},
    {0.12f, 0.25f, 0.5f, {.Spine = {0, -15, 0}, .LeftHand = {-0.36f, 1.4f, 0.22f}},
     {.Spine = {0, 25, 0}, .LeftHand = {0.08f, 1.42f, 0.4f}}, 0.3f, 0.6f},
    {0.08f, 0.2f, 0.55f, {.Spine = {0, 8, 0}}, {.Pelvis = {0, -10, 0}, .Spine = {0, -25, 0}, .RightHand = {0.02f, 1.45f, 0.56f}},
     0.25f, 0.5f},
    {0.1f, 0.22f, 0.5f, {.Spine = {0, 8, 0}}, {.Spine = {0, -25, 0}, .RightHand = {0.02f, 1.45f, 0.56f}}, 0.3f, 0.6f},
};

/// Forehand, backhand and overhead, the right hand leading the weapon; the last again for walking.
const Swing Swings[] = {
    {0.18f, 0.32f, 0.55f, {.Spine = {0, 30, 0}, .RightHand = {0.4f, 1.5f, -0.1f}},
     {.Spine = {0, -30, 0}, .RightHand = {-0.2f, 1.25f, 0.45f}}, 0.3f, 0.6f},
    {0.15f, 0.3f, 0.55f, {.Spine = {0, -25, 0}, .RightHand = {-0.2f, 1.4f, 0.3f}},
     {.Spine = {0, 25, 0}, .RightHand = {0.5f, 1.3f, 0.3f}}, 0.3f, 0.6f},
    {0.2f, 0.35f, 0.6f, {.Spine = {-10, 0, 0}, .RightHand = {0.2f, 1.85f, 0}},
     {.Spine = {25, 0, 0}, .RightHand = {0.1f, 1, 0.45f}}, 0.35f, 0.6f},
    {0.18f, 0.32f, 0.6f, {.Spine = {0, 30, 0}, .RightHand = {0.4f, 1.5f, -0.1f}},
     {.Spine = {0, -30, 0}, .RightHand = {-0.2f, 1.25f, 0.45f}}, 0.3f, 0.6f},
};

/// How the one who is struck from the front gives way to each step of a combo.
const Pose Struck[] = {
    {.Hips = {0, 0, -0.04f}, .Spine = {-8, 0, 0}, .Head = {-20, 0, 0}},
    {.Spine = {0, -12, 5}, .Head = {0, -35, 10}, .RightHand = {0.3f, 1.1f, 0.15f}},
    {.Hips = {0, -0.04f, -0.1f}, .Spine = {-15, 0, 0}, .Head = {-25, 10, 0},
     .LeftHand = {-0.3f, 1.15f, 0.2f}, .RightHand = {0.3f, 1.15f, 0.2f}},
};
// clang-format on

} // namespace

void AddMeleeClips(ResourceTree& tree) {
    Group fists(tree, "Fist"), weapons(tree, "Melee");
    const Pose onGuard = {
        .Spine = {5, 0, 0}, .LeftHand = {-0.12f, 1.38f, 0.3f}, .RightHand = {0.16f, 1.32f, 0.22f}, .Elbows = {50, 50}};
    const Pose raised = {
        .Spine = {3, 0, 0}, .LeftHand = {-0.15f, 1.15f, 0.25f}, .RightHand = {0.28f, 1.35f, 0.12f}, .Elbows = {20, 40}};
    AddFighting(fists, "weapons/fist", onGuard, Punches);
    AddFighting(weapons, "weapons/melee", raised, Swings);
    for (size_t step = 0; step < std::size(Struck); ++step) {
        const std::string clip = fmt::format("weapons/struck_{}", step);
        fists.Add(clip, Once({{0, {}}, {0.1f, Struck[step]}, {0.5f, {}}}), "Hit");
        weapons.List("Hit", clip);
    }
}

} // namespace Drovik::Sandbox
