/*
 * Makes the clips for being hit, for dying and for a few gestures. Each blow is described by the
 * direction in which it pushes, and pose functions turn that into a head, stomach, arm or leg
 * reaction, which Flinch plays from standing and back. Arm and leg poses are written for the right
 * side; left ones come from a mirrored blow whose pose is mirrored back.
 */
#include "sandbox/content/people/Clips.h"

namespace Drovik::Sandbox {
namespace {

/// Where a blow comes from, and the way in which it pushes.
struct Blow {
    // Names the head clip, while Suffix ends the names of the stomach and limb clips. Push is one
    // unit long along x or z, so the poses can scale it into distances and angles.
    const char* HitName;
    const char* Suffix;
    Vector3 Push;

    /// The turn that tips something upright with the push.
    Vector3 Tip(float angle) const { return Vector3(Push.z, 0, -Push.x) * angle; }
};

// Death takes the first entry as the blow from the front, so it has to stay first.
const Blow Blows[] = {{"hit_front", "frmft", {0, 0, -1}},
                      {"hit_behind", "frmbk", {0, 0, 1}},
                      {"hit_l", "frmlt", {1, 0, 0}},
                      {"hit_r", "frmrt", {-1, 0, 0}}};

Clip Flinch(const Pose& pose) {
    return Once({{0, {}}, {0.1f, pose}, {0.5f, {}}});
}

// A blow from the front pushes to -z, so Tip(16) is -16 about x: the chest goes back by 16 degrees
// and the head by 28 more.
Pose HeadHit(const Blow& blow) {
    return {.Hips = blow.Push * 0.05f - Math::Up * 0.03f,
            .Spine = blow.Tip(16),
            .Head = blow.Tip(28),
            .LeftHand = {-0.3f, 1.1f, 0.22f},
            .RightHand = {0.3f, 1.1f, 0.22f}};
}

// The body folds against the push, with 8 degrees of stoop on top: from the front the spine bows
// 22 + 8 = 30, from behind it arches to -22 + 8 = -14.
Pose StomachHit(const Blow& blow) {
    return {.Hips = blow.Push * 0.1f - Math::Up * 0.07f,
            .Spine = blow.Tip(-22) + Vector3(8, 0, 0),
            .LeftHand = {-0.1f, 1.1f, 0.18f},
            .RightHand = {0.1f, 1.05f, 0.18f},
            .Elbows = {45, 45}};
}

// For the right arm, which is knocked along with the push while the left hand reaches across to
// it. From the front the chest turns 22 degrees to the right, taking the struck shoulder back.
Pose ArmHit(const Blow& blow) {
    return {.Spine = {4, -22 * blow.Push.z, -10 * blow.Push.x},
            .Head = {10, 25, 0},
            .LeftHand = {0.05f, 1.22f, 0.2f},
            .RightHand = Vector3(0.34f, 1, 0.08f) + blow.Push * 0.2f,
            .Elbows = {45, 10}};
}

// For the right leg, which is lifted and pushed away; the hips shift left, over the foot that
// still stands.
Pose LegHit(const Blow& blow) {
    return {.Hips = {-0.05f, -0.09f, 0},
            .Spine = {20, 10, -8},
            .Head = {12, 0, 0},
            .RightHand = {0.22f, 0.98f, 0.2f},
            .RightFoot = Vector3(0.2f, 0.12f, 0) + blow.Push * 0.15f,
            .Heels = {0, 30}};
}

/// Thrown back, the knees give way, and the body ends on its back.
Clip Death() {
    const Pose buckled = {.Hips = {0, -0.5f, -0.25f},
                          .Pelvis = {-25, 0, 0},
                          .Spine = {15, 0, 0},
                          .Head = {15, 0, 0},
                          .LeftHand = {-0.4f, 1.25f, 0.35f},
                          .RightHand = {0.4f, 1.15f, 0.35f}};
    // The pelvis ends at height 1 - 0.88 = 0.12, turned flat on its back. Hands are given in the
    // chest's axes, so they keep heights near 1 although the body lies down.
    const Pose lying = {.Hips = {0, -0.88f, -0.3f},
                        .Pelvis = {-90, 0, 0},
                        .Head = {-4, 35, 0},
                        .LeftHand = {-0.55f, 1.03f, -0.07f},
                        .RightHand = {0.48f, 0.98f, -0.07f},
                        .Elbows = {60, 60},
                        .LeftFoot = {-0.2f, 0.02f, 0.65f},
                        .RightFoot = {0.17f, 0.01f, 0.55f},
                        .Heels = {-65, -45}};
    // The hips land while chest and head are still curled up by 22 degrees each; the last quarter
    // of a second lays them down.
    Pose landing = lying;
    landing.Spine.x = landing.Head.x = 22;
    return Once({{0, {}}, {0.12f, HeadHit(Blows[0])}, {0.45f, buckled}, {0.75f, landing}, {1, lying}});
}

void AddGestures(ResourceTree& tree) {
    const Pose explaining = {.Spine = {2, -6, 0}, .Head = {5, 6, 0}, .RightHand = {0.3f, 1.2f, 0.32f}};
    const Pose shrugging = {.Head = {-3, 0, 6}, .LeftHand = {-0.36f, 1.17f, 0.25f}, .RightHand = {0.36f, 1.17f, 0.25f}};
    const Pose carrying = {.Spine = {-4, 0, 0}, .LeftHand = {-0.2f, 1.15f, 0.33f}, .RightHand = {0.2f, 1.15f, 0.33f}};
    const Pose waveIn = {.LeftHand = {-0.25f, 1.7f, 0.22f}}, waveOut = {.LeftHand = {-0.45f, 1.66f, 0.22f}};
    AddClip(tree, "ped/idle_chat",
            Once({{0, {}}, {0.5f, explaining}, {1.2f, shrugging}, {1.8f, explaining.Mirrored()}, {2.4f, {}}}));
    // The same pose twice makes a still clip of half a second.
    AddClip(tree, "carry/crry_prtial", Once({{0, carrying}, {0.5f, carrying}}));
    AddClip(tree, "ghands/gsign3lh",
            Once({{0, {}}, {0.4f, waveIn}, {0.65f, waveOut}, {0.9f, waveIn}, {1.15f, waveOut}, {1.6f, {}}}));
}

} // namespace

void AddReactionClips(ResourceTree& tree) {
    for (const Blow& blow : Blows) {
        const auto add = [&](std::string_view part, const Pose& pose) {
            AddClip(tree, fmt::format("ped/dam_{}_{}", part, blow.Suffix), Flinch(pose));
        };
        AddClip(tree, fmt::format("ped/{}", blow.HitName), Flinch(HeadHit(blow)));
        add("stomach", StomachHit(blow));
        // The body shields a limb from the far side.
        if (blow.Push.x <= 0) {
            add("armr", ArmHit(blow));
            add("legr", LegHit(blow));
        }
        // Blows from front and behind pass both tests and get clips for both sides, six in all; a
        // blow from one side gets four.
        if (blow.Push.x >= 0) {
            // The names are left null, which is fine as the limb poses read Push alone. A push of
            // +x becomes -x, gives a lean of +10, and is mirrored back to -10, with the push.
            const Blow mirrored{.Push = blow.Push * Vector3(-1, 1, 1)};
            add("arml", ArmHit(mirrored).Mirrored());
            add("legl", LegHit(mirrored).Mirrored());
        }
    }
    AddClip(tree, "ped/ko_shot_front", Death());
    AddGestures(tree);
}

} // namespace Drovik::Sandbox
