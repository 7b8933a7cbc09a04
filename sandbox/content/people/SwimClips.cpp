#include "sandbox/content/people/Clips.h"

namespace Drovik::Sandbox {
namespace {

// Lying face down in the water, the body bowed forwards about its hips: in the chest's axes, up is ahead of the head
// and forwards is down to the sea bed. Feet are in the root's axes, trailing behind.
constexpr float Prone = 85;
constexpr float HipHeight = 0.95f, LegReach = 0.88f;

Pose Lying(const Vector3& leftHand, const Vector3& rightHand, const Vector2& feetApart, const Vector2& feetUp) {
    return {.Hips = {0, -0.05f, -0.45f},
            .Pelvis = {Prone, 0, 0},
            .Head = {-35, 0, 0},
            .LeftHand = leftHand,
            .RightHand = rightHand,
            .LeftFoot = {-feetApart.x, HipHeight + feetUp.x, -0.45f - LegReach},
            .RightFoot = {feetApart.y, HipHeight + feetUp.y, -0.45f - LegReach},
            .Heels = {80, 80}};
}

/// A stroke that carries the swimmer on at `speed` m/s, the same in every cycle.
Clip Stroke(float seconds, float speed, std::vector<KeyPose> keys) {
    Clip clip = Looped(seconds, std::move(keys));
    clip.PoseAt = [speed, seconds, pose = clip.PoseAt](float phase) {
        Pose at = pose(phase);
        at.Travel = Math::Forward * speed * seconds * phase;
        return at;
    };
    return clip;
}

Clip Tread() {
    const Pose sculling = {.Hips = {0, -0.1f, 0},
                           .Spine = {8, 0, 0},
                           .LeftHand = {-0.4f, 1.15f, 0.3f},
                           .RightHand = {0.4f, 1.15f, 0.3f},
                           .Elbows = {50, 50},
                           .LeftFoot = {-0.2f, 0.35f, 0.15f},
                           .RightFoot = {0.2f, 0.15f, -0.1f},
                           .Heels = {40, 40}};
    Pose inwards = sculling;
    inwards.LeftHand.x = -0.2f;
    inwards.RightHand.x = 0.2f;
    std::swap(inwards.LeftFoot.y, inwards.RightFoot.y);
    std::swap(inwards.LeftFoot.z, inwards.RightFoot.z);
    return Stroke(1.6f, 0, {{0, sculling}, {0.8f, inwards}});
}

/// Arms from ahead, out and round under the chest and ahead again, as the legs draw up and kick.
Clip Breaststroke(float seconds, float speed) {
    const Pose glide = Lying({-0.12f, 2.1f, 0.05f}, {0.12f, 2.1f, 0.05f}, {0.1f, 0.1f}, {0, 0});
    const Pose sweep = Lying({-0.45f, 1.85f, 0.25f}, {0.45f, 1.85f, 0.25f}, {0.12f, 0.12f}, {0, 0});
    Pose drawn = Lying({-0.15f, 1.45f, 0.3f}, {0.15f, 1.45f, 0.3f}, {0.3f, 0.3f}, {0.1f, 0.1f});
    drawn.LeftFoot.z = drawn.RightFoot.z = -0.9f;
    const Pose kick = Lying({-0.12f, 1.9f, 0.1f}, {0.12f, 1.9f, 0.1f}, {0.4f, 0.4f}, {0, 0});
    return Stroke(seconds, speed,
                  {{0, glide}, {0.3f * seconds, sweep}, {0.5f * seconds, drawn}, {0.7f * seconds, kick}});
}

/// Each arm reaches ahead and pulls back along the body in turn, the feet beating.
Clip Crawl() {
    const Vector3 reach{0.15f, 2.1f, 0}, pull{0.2f, 1.5f, 0.35f}, push{0.25f, 0.95f, 0.1f}, recover{0.3f, 1.5f, -0.25f};
    const auto arms = [](const Vector3& left, const Vector3& right, float kick) {
        return Lying(left * Vector3(-1, 1, 1), right, {0.1f, 0.1f}, {kick, -kick});
    };
    return Stroke(1.1f, 1.6f,
                  {{0, arms(reach, push, 0.15f)},
                   {0.275f, arms(pull, recover, -0.15f)},
                   {0.55f, arms(push, reach, 0.15f)},
                   {0.825f, arms(recover, pull, -0.15f)}});
}

Clip Glide() {
    const Pose still = Lying({-0.12f, 2.05f, 0.05f}, {0.12f, 2.05f, 0.05f}, {0.1f, 0.1f}, {0, 0});
    Pose sculled = Lying({-0.3f, 1.9f, 0.2f}, {0.3f, 1.9f, 0.2f}, {0.15f, 0.15f}, {0.05f, -0.05f});
    return Stroke(2.4f, 0, {{0, still}, {1.2f, sculled}});
}

/// From the surface, head and arms go down and the hips over them.
Clip Dive() {
    const Pose surface = Lying({-0.12f, 2.1f, 0.05f}, {0.12f, 2.1f, 0.05f}, {0.1f, 0.1f}, {0, 0});
    Pose under = surface;
    under.Pelvis.x = 140;
    under.Hips = {0, 0.1f, -0.2f};
    under.LeftFoot = {-0.1f, HipHeight + 0.75f, -0.7f};
    under.RightFoot = {0.1f, HipHeight + 0.75f, -0.7f};
    Pose level = surface;
    level.Travel = {0, 0, 0.4f};
    under.Travel = {0, 0, 0.2f};
    return Once({{0, surface}, {0.45f, under}, {1.1f, level}});
}

/// From treading water, a push up with the arms reaching up and forwards to catch a ledge.
Clip JumpOut() {
    const Pose start = Tread().PoseAt(0);
    const Pose push = {.Hips = {0, -0.15f, 0},
                       .Spine = {15, 0, 0},
                       .LeftHand = {-0.35f, 0.95f, 0.3f},
                       .RightHand = {0.35f, 0.95f, 0.3f},
                       .LeftFoot = {-0.15f, 0.4f, -0.1f},
                       .RightFoot = {0.15f, 0.4f, -0.1f},
                       .Heels = {30, 30}};
    const Pose reach = {.Spine = {-5, 0, 0},
                        .LeftHand = {-0.25f, 2.0f, 0.3f},
                        .RightHand = {0.25f, 2.0f, 0.3f},
                        .RightFoot = {0.11f, 0, -0.05f},
                        .Heels = {50, 50}};
    return Once({{0, start}, {0.3f, push}, {0.8f, reach}});
}

} // namespace

void AddSwimClips(ResourceTree& tree) {
    AddClip(tree, "swim/Swim_Dive_Under", Dive());
    AddClip(tree, "swim/Swim_jumpout", JumpOut());
    AddClip(tree, "swim/swim_tread", Tread());
    AddClip(tree, "swim/Swim_Breast", Breaststroke(1.3f, 0.9f));
    AddClip(tree, "swim/Swim_craswl", Crawl());
    AddClip(tree, "swim/Swim_Glide", Glide());
    AddClip(tree, "swim/Swim_Under", Breaststroke(1.4f, 1.8f));
}

} // namespace Drovik::Sandbox
