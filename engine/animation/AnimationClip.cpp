#include "engine/animation/AnimationClip.h"

#include "engine/base/Log.h"

namespace Drovik::Engine {
namespace {

using Gltf::Channel;
using Gltf::Interpolation;
using Gltf::Property;

constexpr std::string_view RootBone = "Root";
constexpr float ResampleRate = 60;       ///< keys a second
constexpr float MinLength = 0.001f;      ///< a single pose still has a normalised time
constexpr double MaxResampledKeys = 4e6; ///< a small file can claim any length

Vector4 SameSide(const Vector4& rotation, const Vector4& other) {
    return rotation * Math::Sign(Math::Dot(rotation, other));
}

/// Of a channel whose keys blend.
Vector4 Evaluate(const Channel& channel, float time) {
    const std::vector<float>& times = channel.Times;
    const bool spline = channel.Blend == Interpolation::CubicSpline;
    const auto value = [&](size_t key) { return channel.Values[spline ? 3 * key + 1 : key]; };

    const size_t next = std::ranges::upper_bound(times, time) - times.begin();
    if (next == 0)
        return value(0);
    if (next == times.size())
        return value(next - 1);

    const Vector4 from = value(next - 1), to = value(next);
    const float span = times[next] - times[next - 1], t = (time - times[next - 1]) / span;
    if (spline) {
        const Vector4 leaving = channel.Values[3 * next - 1], arriving = channel.Values[3 * next];
        return glm::mix(from, to, Math::SmoothStep(0, 1, t)) + span * t * (1 - t) * ((1 - t) * leaving - t * arriving);
    }
    if (channel.Target != Property::Rotation)
        return glm::mix(from, to, t);
    const Quaternion rotation = Math::Slerp(ToRotation(from), ToRotation(to), t);
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

/// Whether the keys already lie evenly, and so closely that a straight line between two rotations is near enough.
bool CanKeepKeys(const Channel& channel, float length) {
    constexpr float Tolerance = 1e-4f, MaxSpacing = 0.05f;
    const size_t count = channel.Times.size();
    const float spacing = length / static_cast<float>(std::max<size_t>(count - 1, 1));
    for (size_t key = 0; key < count; ++key) {
        if (count > 1 && std::abs(channel.Times[key] - spacing * static_cast<float>(key)) > Tolerance)
            return false;
    }
    return channel.Blend == Interpolation::Linear && (count == 1 || spacing <= MaxSpacing);
}

void KeepSameSide(AnimationTrack& track) {
    for (size_t key = 1; track.Target == Property::Rotation && key < track.Keys.size(); ++key)
        track.Keys[key] = SameSide(track.Keys[key], track.Keys[key - 1]);
}

/// Keys that blend are resampled evenly unless they already lie so. Steps keep their own times.
void AddKeys(AnimationTrack& track, const Channel& channel, float length) {
    if (channel.Blend == Interpolation::Step) {
        track.Keys = channel.Values;
        std::ranges::transform(channel.Times, std::back_inserter(track.Steps),
                               [&](float time) { return time / length; });
        track.Steps.front() = 0; // the first key also holds before its time
    } else if (CanKeepKeys(channel, length)) {
        track.Keys = channel.Values;
    } else {
        const int last = CeilTo(length * ResampleRate);
        for (int key = 0; key <= last; ++key)
            track.Keys.push_back(Evaluate(channel, length * (static_cast<float>(key) / static_cast<float>(last))));
    }
    KeepSameSide(track);
}

/// A model with one root makes it the top object; one with several puts them below a top object of its own.
std::optional<NodePath> PathOf(const Gltf::Document& file, int node) {
    NodePath path;
    const auto step = [&](const std::vector<int>& siblings) {
        path.emplace_back(static_cast<int>(std::ranges::find(siblings, node) - siblings.begin()),
                          file.Nodes[node].Name);
    };
    for (int above = file.Nodes[node].Parent; above != Gltf::None; above = file.Nodes[above].Parent) {
        step(file.Nodes[above].Children);
        node = above;
    }
    if (std::ranges::find(file.Roots, node) == file.Roots.end())
        return std::nullopt;
    if (file.Roots.size() > 1)
        step(file.Roots);
    std::ranges::reverse(path);
    return path;
}

/// The node's name, or empty if it has none of its own.
std::string OwnNameOf(const Gltf::Document& file, int node) {
    const std::string& name = file.Nodes[node].Name;
    return std::ranges::count(file.Nodes, name, &Gltf::Node::Name) == 1 ? name : std::string();
}

} // namespace

std::shared_ptr<AnimationClip> AnimationClip::Decode(const Path& file) {
    return std::make_shared<AnimationClip>(Gltf::Load(file), file.filename().string());
}

AnimationClip::AnimationClip(const Gltf::Document& file, std::string_view name) : m_Length(MinLength) {
    if (file.Animations.empty())
        throw Error("The file has no animation");
    const Gltf::Animation& animation = file.Animations.front();
    if (file.Animations.size() > 1)
        Log::Warning("The clip {} has {} animations; only the first, \"{}\", is played", name, file.Animations.size(),
                     animation.Name);
    m_Looping = Read(animation.Extras, "loop", false);
    for (const Channel& channel : animation.Channels)
        m_Length = std::max(m_Length, channel.Times.back());
    if (static_cast<double>(animation.Channels.size()) * m_Length * ResampleRate > MaxResampledKeys)
        throw Error("A clip of {} seconds is too long", m_Length);

    for (const Channel& channel : animation.Channels) {
        AnimationTrack track{OwnNameOf(file, channel.Node), PathOf(file, channel.Node), channel.Target};
        AddKeys(track, channel, m_Length);
        if (track.Bone != RootBone || track.Target == Property::Scale)
            m_Tracks.push_back(std::move(track));
        else
            (track.Target == Property::Position ? m_RootPosition : m_RootRotation) = std::move(track);
    }
}

float AnimationClip::PhaseAt(double time) const {
    return static_cast<float>(m_Looping ? time - std::floor(time) : std::clamp(time, 0.0, 1.0));
}

RootMotion AnimationClip::MotionBetween(double from, double to) const {
    constexpr int MaxLaps = 64; // in one frame, of a clip that is absurdly short or fast
    const int laps = m_Looping ? std::min(TruncateTo(std::floor(to) - std::floor(from)), MaxLaps) : 0;
    RootMotion motion;
    float phase = PhaseAt(from);
    for (int lap = 0; lap < laps; ++lap)
        motion = motion.Then(MotionWithin(std::exchange(phase, 0), 1));
    return motion.Then(MotionWithin(phase, PhaseAt(to)));
}

RootMotion AnimationClip::MotionWithin(float fromPhase, float toPhase) const {
    const Vector3 way = m_RootPosition.Sample(toPhase) - m_RootPosition.Sample(fromPhase);
    if (m_RootRotation.Keys.size() == 1)
        return {way};
    // The body has made the clip's turn up to here, so the rest is seen from there.
    const Quaternion start = ToRotation(m_RootRotation.Keys.front());
    const Quaternion unturn = start * Math::Inverse(ToRotation(m_RootRotation.Sample(fromPhase)));
    return {unturn * way, unturn * ToRotation(m_RootRotation.Sample(toPhase)) * Math::Inverse(start)};
}

} // namespace Drovik::Engine
