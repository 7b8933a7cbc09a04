/*
 * Describes motion as clips, functions from a phase of 0 to 1 to a pose, and bakes them into model
 * files. Keyed poses are eased from one to the next; a gait works out feet, hips and arms from the
 * phase. Adding a clip samples its function at even steps, solves each pose into bone rotations,
 * writes them as tracks on the skeleton and registers an id.
 */
#include "sandbox/content/people/Clips.h"

#include "engine/base/Text.h"
#include "sandbox/content/toolkit/DataFiles.h"

namespace Drovik::Sandbox {
namespace {

using Skeleton::Bone;

constexpr float KeysPerSecond = 60; // a sprinter's foot is down for an eighth of a second

/// Moves a foot from its place in the carriage. `phase` is 0 as it passes under the body on the ground.
void Step(const Gait& gait, float phase, Vector3& foot, float& heel) {
    constexpr float Landing = 0.42f, HeelStrike = -12; // it lands this share of its stance ahead of the body
    const Vector3 stance = gait.Velocity * gait.Seconds * gait.Stance;
    // Half a stance is added so that phase 0 falls in its middle: with a stance of 0.55 this is
    // 0.275, and t is 0.5.
    const float sinceLanding = Math::Repeat(phase + gait.Stance / 2, 1);
    if (sinceLanding <= gait.Stance) {
        const float t = sinceLanding / gait.Stance, rise = Math::InverseLerp(0.45f, 1, t);
        // The root travels one `stance` while t goes from 0 to 1, and the foot goes back as far,
        // from 0.42 of it ahead to 0.58 behind, so a planted foot doesn't slide.
        foot += stance * (Landing - t);
        heel = Math::Lerp(HeelStrike, 0, t * 5) + gait.PushOff * rise * rise;
        return;
    }
    // It trails on after the push, and is drawn back before it lands, so that it never jerks.
    const float t = Math::InverseLerp(gait.Stance, 1, sinceLanding);
    // The cubic's slope is 1 at both ends, so the foot leaves and meets the ground at the speed it
    // has there relative to the body. The cap gives this up for stances below about 0.36.
    const float carry = std::min((1 - gait.Stance) / gait.Stance, 1.8f) * t * (1 - t) * (1 - 2 * t);
    foot += stance * (Landing - 1 + Math::SmoothStep(0, 1, t) - carry);
    // The first term peaks at exactly `Lift`, a third of the way through the swing; both are 0 at
    // its ends.
    foot.y += gait.Lift * 6.75f * t * (1 - t) * (1 - t) + gait.Lift * 0.6f * t * t * std::sin(Math::Pi * t);
    heel = Math::SmoothStep(gait.PushOff, HeelStrike, t) + 110 * gait.Lift * std::sin(Math::Pi * t) * (1 - t);
}

Pose StridePose(const Gait& gait, float phase) {
    constexpr float HipTwist = 6, Sway = 0.012f;
    const float angle = 2 * Math::Pi * phase, rightAhead = std::sin(angle);
    Pose pose = gait.Carriage;
    pose.Travel = gait.Velocity * gait.Seconds * phase;
    pose.Hips += Vector3(-Sway * std::cos(angle), gait.Bob * std::cos(2 * angle), 0);
    // The three twists add up to nothing, -6 + 13.2 - 7.2, so the head keeps facing ahead.
    pose.Pelvis.y -= HipTwist * rightAhead;
    pose.Spine.y += 2.2f * HipTwist * rightAhead;
    pose.Head.y -= 1.2f * HipTwist * rightAhead;
    const auto swing = [&](float ahead) { return gait.ArmSwing * Vector3(0, ahead * (1 + ahead) / 2, ahead); };
    pose.LeftHand += swing(rightAhead);
    pose.RightHand += swing(-rightAhead);
    Step(gait, phase, pose.LeftFoot, pose.Heels.x);
    Step(gait, phase + 0.5f, pose.RightFoot, pose.Heels.y);
    return pose;
}

/// One key is enough for what doesn't change.
template <class Value>
std::span<const Value> Condensed(const std::vector<Value>& keys) {
    const bool still = std::ranges::all_of(keys, [&](const Value& key) { return glm::length(key - keys[0]) < 1e-5f; });
    return std::span(keys).first(still ? 1 : keys.size());
}

std::string Bake(const std::string& name, const Clip& clip) {
    // Rounded up, with a key at both ends: 0.12 s gives 7.2, so 8 steps and 9 keys. The length
    // must be above 0, as `last` divides below.
    const int last = CeilTo(clip.Seconds * KeysPerSecond);
    std::vector<Vector3> travel, hips;
    std::array<std::vector<Quaternion>, Bone::BoneCount> rotations;
    for (int key = 0; key <= last; ++key) {
        const Pose pose = clip.PoseAt(static_cast<float>(key) / static_cast<float>(last));
        travel.push_back(pose.Travel);
        hips.push_back(JointOf(Bone::Pelvis).Position + pose.Hips);
        const auto solved = pose.Solve();
        for (size_t bone = 0; bone < solved.size(); ++bone)
            rotations[bone].push_back(solved[bone]);
    }

    ModelBuilder file(name);
    const std::vector<int> nodes = Skeleton::AddTo(file);
    file.BeginClip(clip.Seconds, last + 1, clip.Loop);
    file.AddTrack(nodes[Bone::Root], Condensed(travel));
    file.AddTrack(nodes[Bone::Pelvis], Condensed(hips));
    for (int bone = 0; bone < Bone::BoneCount; ++bone) {
        // Only bones in these ranges get a rotation track, so the test depends on the order of
        // `Bone`.
        const bool posed =
            bone <= Bone::Head || (bone >= Bone::LeftUpperArm && bone <= Bone::RightHand) || bone >= Bone::LeftUpperLeg;
        if (posed)
            file.AddTrack(nodes[bone], Condensed(rotations[bone]));
    }
    return file.Finish();
}

} // namespace

Clip Once(std::vector<KeyPose> keys) {
    const float seconds = keys.back().Seconds;
    // The search leaves out the first and last keys, so `to` has a key before it and phase 1 ends
    // on the last. This needs two keys or more, in order of time.
    return {seconds, false, [seconds, keys = std::move(keys)](float phase) {
                const auto to =
                    std::ranges::lower_bound(keys.begin() + 1, keys.end() - 1, phase * seconds, {}, &KeyPose::Seconds);
                const float t = Math::InverseLerp(to[-1].Seconds, to->Seconds, phase * seconds);
                return Pose::Mix(to[-1].Value, to->Value, Math::SmoothStep(0, 1, t));
            }};
}

Clip Looped(float seconds, std::vector<KeyPose> keys) {
    keys.push_back({seconds, keys.front().Value});
    return {seconds, true, Once(std::move(keys)).PoseAt};
}

Clip Stride(const Gait& gait) {
    return {gait.Seconds, true, std::bind_front(StridePose, gait)};
}

void AddClip(ResourceTree& tree, const std::string& name, const Clip& clip) {
    tree.Add(ClipAddress(name), Bake(name, clip));
    Json& ids = tree.Table("Assets/Data/Animation IDs.json");
    // Counted before the insertion below makes the table grow: an empty one gives 1.
    const size_t id = ids.size() + 1;
    ids[Text::ToLower(name)] = id;
}

} // namespace Drovik::Sandbox
