/*
 * Builds the clips for standing, crouching, walking, running, jumping and falling from a handful
 * of key poses, and lists four of them as a walk style. Symmetric poses are written for the right
 * side and completed by Even, while lopsided ones are spelled out or flipped with Mirrored. The
 * poses then go through Stride, Looped or Once, and AddClip puts the result in the tree. Several
 * jump and landing clips share boundary poses, so an edit to such a pose changes more than one
 * clip.
 */
#include "sandbox/content/people/Clips.h"
#include "sandbox/content/toolkit/DataFiles.h"

namespace Drovik::Sandbox {
namespace {

/// Both hands and both feet alike, from the right ones.
Pose Even(Pose pose) {
    // The mirror image is taken before anything is overwritten, so a right hand at (0.2, 1.2,
    // 0.33) gives a left one at (-0.2, 1.2, 0.33). Left values passed in are lost. Heels, elbows
    // and turns stay as given, so a pose that raises both heels must name both.
    const Pose other = pose.Mirrored();
    pose.LeftHand = other.LeftHand;
    pose.LeftFoot = other.LeftFoot;
    return pose;
}

// Turns add up along the body: pelvis 25 and spine 18 bow the chest by 43 degrees, and the head's
// -35 leaves the face just 8 degrees down.
const Pose Crouched = Even({.Hips = {0, -0.45f, -0.12f},
                            .Pelvis = {25, 0, 0},
                            .Spine = {18, 0, 0},
                            .Head = {-35, 0, 0},
                            .RightHand = {0.2f, 1.2f, 0.33f},
                            .RightFoot = {0.15f, 0, 0}});

void AddGaits(ResourceTree& tree) {
    const Pose walking = Even(
        {.Hips = {0, -0.032f, 0}, .Spine = {3, 0, 0}, .RightHand = {0.26f, 0.93f, 0.03f}, .RightFoot = {0.085f, 0, 0}});
    const Pose running = Even({.Hips = {0, -0.06f, 0.03f},
                               .Pelvis = {6, 0, 0},
                               .Spine = {6, 0, 0},
                               .Head = {-9, 0, 0},
                               .RightHand = {0.23f, 1.09f, 0.13f},
                               .RightFoot = {0.07f, 0, 0}});
    const Pose sprinting = Even({.Hips = {0, -0.075f, 0.05f},
                                 .Pelvis = {12, 0, 0},
                                 .Spine = {9, 0, 0},
                                 .Head = {-16, 0, 0},
                                 .RightHand = {0.24f, 1.12f, 0.11f},
                                 .RightFoot = {0.06f, 0, 0}});

    // velocity, seconds, stance, lift, push-off, bob, arm swing, carriage
    AddClip(tree, "ped/walk", Stride({{0, 0, 1.5f}, 0.95f, 0.55f, 0.075f, 42, 0.02f, {0, 0.04f, 0.17f}, walking}));
    // Velocity times seconds is the ground covered in that time: 3.06 here, against 1.425 for the
    // walk and 3.85 for the sprint. Changing one without the other changes that distance.
    AddClip(tree, "ped/run", Stride({{0, 0, 4.5f}, 0.68f, 0.28f, 0.3f, 55, -0.03f, {0, 0.16f, 0.2f}, running}));
    AddClip(tree, "ped/sprint", Stride({{0, 0, 7}, 0.55f, 0.22f, 0.42f, 60, -0.025f, {0, 0.26f, 0.27f}, sprinting}));
    AddClip(tree, "ped/guncrouchfwd", Stride({{0, 0, 1.1f}, 0.9f, 0.58f, 0.06f, 25, 0.01f, {0, 0, 0.05f}, Crouched}));
}

Clip Breathing(const Pose& pose) {
    // The breath is added to the given pose, so it works for standing and crouching alike. The
    // head's +2 nearly cancels the spine's -2.5.
    Pose inhaled = pose;
    inhaled.Hips += Vector3(0.008f, -0.003f, 0);
    inhaled.Spine.x -= 2.5f;
    inhaled.Head += Vector3(2, 3, 0);
    return Looped(3, {{0, pose}, {1.3f, inhaled}});
}

void AddJumps(ResourceTree& tree) {
    const Pose coiled = Even({.Hips = {0, -0.2f, -0.05f},
                              .Pelvis = {15, 0, 0},
                              .Spine = {12, 0, 0},
                              .Head = {-20, 0, 0},
                              .RightHand = {0.28f, 1, -0.2f}});
    const Pose stretched = Even(
        {.Hips = {0, 0.05f, 0}, .RightHand = {0.27f, 1.35f, 0.35f}, .RightFoot = {0.1f, 0, -0.12f}, .Heels = {45, 45}});
    const Pose leaping = {.Spine = {10, 0, 0},
                          .LeftHand = {-0.38f, 1.1f, -0.15f},
                          .RightHand = {0.3f, 1.3f, 0.32f},
                          .LeftFoot = {-0.1f, 0.3f, 0.2f},
                          .RightFoot = {0.1f, 0.2f, -0.35f},
                          .Heels = {15, 55}};
    const Pose reaching = Even({.Spine = {6, 0, 0},
                                .RightHand = {0.45f, 1.15f, 0.15f},
                                .RightFoot = {0.11f, 0.05f, 0.05f},
                                .Heels = {15, 15}});
    const Pose absorbing = Even({.Hips = {0, -0.25f, -0.08f},
                                 .Pelvis = {18, 0, 0},
                                 .Spine = {14, 0, 0},
                                 .Head = {-18, 0, 0},
                                 .RightHand = {0.33f, 1.1f, 0.28f}});
    const Pose flailing = {.Spine = {8, 0, 4},
                           .Head = {15, 0, 0},
                           .LeftHand = {-0.6f, 1.5f, 0.25f},
                           .RightHand = {0.62f, 1.28f, 0.15f},
                           .LeftFoot = {-0.16f, 0.22f, 0.15f},
                           .RightFoot = {0.16f, 0.08f, -0.18f},
                           .Heels = {15, 35}};

    AddClip(tree, "ped/jump_launch", Once({{0, {}}, {0.08f, coiled}, {0.24f, stretched}}));
    // Begins in the pose that ends the launch and ends in the one that begins both landings.
    // Changing a key on one side alone would make the body snap between clips.
    AddClip(tree, "ped/jump_glide", Once({{0, stretched}, {0.2f, leaping}, {0.6f, reaching}}));
    AddClip(tree, "ped/jump_land", Once({{0, reaching}, {0.12f, absorbing}, {0.45f, {}}}));
    // The second key is the same flail with its sides swapped, half of 0.9 seconds in, so one
    // lopsided pose gives alternating arms and legs.
    AddClip(tree, "ped/FALL_glide", Looped(0.9f, {{0, flailing}, {0.45f, flailing.Mirrored()}}));
    AddClip(tree, "ped/fall_land", Once({{0, reaching}, {0.1f, absorbing}, {0.4f, {}}}));
}

void AddWalkStyle(ResourceTree& tree, const char* name, const Json& clips) {
    for (const Json& clip : clips)
        tree.Require(ClipAddress(AsText(clip)));
    tree.Table("Assets/Data/WalkStyles.json")[name] = clips;
}

} // namespace

void AddLocomotionClips(ResourceTree& tree) {
    AddClip(tree, "ped/idle", Breathing({}));
    AddClip(tree, "ped/weapon_crouch", Breathing(Crouched));
    AddGaits(tree);
    AddJumps(tree);
    // These names must match the clips added above, since the style refers to them by name alone.
    AddWalkStyle(tree, "civi",
                 {{"Idle", "ped/idle"}, {"Walk", "ped/walk"}, {"Run", "ped/run"}, {"Sprint", "ped/sprint"}});
}

} // namespace Drovik::Sandbox
