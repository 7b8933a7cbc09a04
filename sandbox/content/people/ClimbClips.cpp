#include "sandbox/content/people/Clips.h"

namespace Drovik::Sandbox {
namespace {

// Hanging, the root is this far below the ledge's top and behind its face; pulled up, it is `PulledUp` below the top.
// Pulling up and then standing carry the root up onto the top, `StandReach` beyond the face.
constexpr float HangDepth = 2.1f, WallGap = 0.2f, PulledUp = 0.9f;
constexpr float StandReach = 0.4f, VaultReach = 1.3f;
constexpr float HandsOver = 0.1f; ///< how far the hands reach beyond the face, onto the top

/// Hands on the top, which is `top` above the root; the hands are in the chest's axes, so they go with `hips`.
Vector3 OnTop(float side, float top, const Vector3& hips) {
    return Vector3(side * 0.24f, top, WallGap + HandsOver) - hips;
}

Pose Hanging() {
    const Vector3 hips{0, 0.18f, 0.08f};
    return {.Hips = hips,
            .LeftHand = OnTop(-1, HangDepth, hips),
            .RightHand = OnTop(1, HangDepth, hips),
            .Elbows = {25, 25},
            .LeftFoot = {-0.12f, 0.22f, 0.05f},
            .RightFoot = {0.1f, 0.18f, 0.02f},
            .Heels = {35, 35}};
}

/// The chest above the top, the arms pressing down, the right knee up on it.
Pose PressedUp() {
    const Vector3 hips{0, 0.05f, 0};
    return {.Hips = hips,
            .Pelvis = {20, 0, 0},
            .Spine = {15, 0, 0},
            .Head = {-25, 0, 0},
            .LeftHand = OnTop(-1, PulledUp, hips) + Vector3(0, 0.1f, -0.1f),
            .RightHand = OnTop(1, PulledUp, hips) + Vector3(0, 0.1f, -0.1f),
            .Elbows = {30, 30},
            .LeftFoot = {-0.12f, 0.15f, 0.05f},
            .RightFoot = {0.12f, PulledUp + 0.02f, WallGap + 0.15f},
            .Heels = {40, -10}};
}

const Pose Crouching = {.Hips = {0, -0.45f, -0.1f},
                        .Pelvis = {25, 0, 0},
                        .Spine = {20, 0, 0},
                        .Head = {-30, 0, 0},
                        .LeftHand = {-0.25f, 1.0f, 0.35f},
                        .RightHand = {0.25f, 1.0f, 0.35f},
                        .LeftFoot = {-0.14f, 0, -0.05f},
                        .RightFoot = {0.14f, 0, 0.1f}};

Pose At(Pose pose, const Vector3& travel) {
    pose.Travel = travel;
    return pose;
}

Clip Hang() {
    Pose swaying = Hanging();
    swaying.Hips.z -= 0.03f;
    swaying.Heels += Vector2(10);
    return Looped(2.4f, {{0, Hanging()}, {1.2f, swaying}});
}

/// From hanging to pressed up: the rest of the way is the stand's or the vault's.
Clip Pull() {
    return Once(
        {{0, Hanging()}, {0.5f, At(Hanging(), {0, 0.5f, 0})}, {1.0f, At(PressedUp(), {0, HangDepth - PulledUp, 0})}});
}

/// Its first quarter is still, for the client turns root motion on only after it; then up onto the top.
Clip Stand() {
    const Vector3 onTop{0, PulledUp, WallGap + StandReach};
    return Once({{0, PressedUp()},
                 {0.3f, PressedUp()},
                 {0.75f, At(Crouching, onTop - Vector3(0, 0, 0.15f))},
                 {1.2f, At({}, onTop)}});
}

/// Over a thin wall: up over the top and down beyond it, left to fall the rest of the way.
Clip Vault() {
    const Pose over = {.Hips = {0, -0.35f, 0},
                       .Pelvis = {45, 0, 0},
                       .Head = {-30, 0, 0},
                       .LeftHand = {-0.3f, 0.95f, 0.45f},
                       .RightHand = {0.3f, 0.95f, 0.45f},
                       .LeftFoot = {-0.25f, 0.45f, -0.15f},
                       .RightFoot = {0.25f, 0.45f, -0.15f}};
    const Pose landing = {.Hips = {0, -0.1f, 0},
                          .LeftHand = {-0.45f, 1.2f, 0.2f},
                          .RightHand = {0.45f, 1.2f, 0.2f},
                          .LeftFoot = {-0.15f, -0.05f, 0.1f},
                          .RightFoot = {0.15f, -0.05f, -0.05f}};
    return Once({{0, PressedUp()},
                 {0.28f, PressedUp()},
                 {0.65f, At(over, {0, PulledUp + 0.2f, WallGap + 0.5f})},
                 {1.1f, At(landing, {0, PulledUp - 0.6f, WallGap + VaultReach})}});
}

} // namespace

void AddClimbClips(ResourceTree& tree) {
    AddClip(tree, "ped/climb_idle", Hang());
    AddClip(tree, "ped/climb_stand", Stand());
    AddClip(tree, "ped/climb_jumpB", Vault());
    AddClip(tree, "ped/climb_pull", Pull());
}

} // namespace Drovik::Sandbox
