#pragma once

#include "engine/gltf/Document.h"

#include <memory>
#include <optional>

namespace Drovik::Engine {

/// A node's place in a model: from the top object down, the index and name of each child on the way.
using NodePath = std::vector<std::pair<int, std::string>>;

/// One property of one bone over the length of a clip. Blended keys are evenly spaced, so sampling needs no search.
struct AnimationTrack {
    /// The node's name, if no other node of the clip has it; else empty, and only `Path` finds the bone.
    std::string Bone;
    /// In the model that the clip's file would make; none for a node outside its scene.
    std::optional<NodePath> Path;
    Gltf::Property Target = Gltf::Property::Position;
    std::vector<Vector4> Keys; ///< each rotation is on the same side as the one before
    /// Of a track that steps, the phase at which each key takes over, rising from 0; empty if the keys blend.
    std::vector<float> Steps;

    /// `phase` is in 0..1. A rotation comes out a little short of unit length.
    Vector4 Sample(float phase) const {
        if (!Steps.empty())
            return Keys[std::max<ptrdiff_t>(std::ranges::upper_bound(Steps, phase) - Steps.begin() - 1, 0)];
        const size_t last = Keys.size() - 1;
        const float place = phase * static_cast<float>(last);
        const auto key = static_cast<size_t>(place);
        return key >= last ? Keys[last]
                           : Math::LerpUnclamped(Keys[key], Keys[key + 1], place - static_cast<float>(key));
    }
};

/// How far a body is carried, in its own axes at the start of the move.
struct RootMotion {
    Vector3 Position;
    Quaternion Rotation;

    RootMotion Then(const RootMotion& next) const {
        return {Position + Rotation * next.Position, Rotation * next.Rotation};
    }
};

/// An asset: the first animation of a glTF file, with a warning if there are more. The movement of the node "Root"
/// isn't posed: it is the root motion.
class AnimationClip {
public:
    static std::shared_ptr<AnimationClip> Decode(const Path& file);

    /// Throws if the file has no animation, or an absurdly long one. `name` is for the log.
    explicit AnimationClip(const Gltf::Document& file, std::string_view name = {});

    float Length() const { return m_Length; } ///< seconds, above 0
    bool IsLooping() const { return m_Looping; }
    const std::vector<AnimationTrack>& Tracks() const { return m_Tracks; }

    /// The place in the clip, 0..1, at a normalised time: wrapped if it loops, held at the ends if not.
    float PhaseAt(double time) const;
    /// Between two normalised times, the second not being earlier.
    RootMotion MotionBetween(double from, double to) const;

private:
    RootMotion MotionWithin(float fromPhase, float toPhase) const;

    float m_Length;
    bool m_Looping = false;
    std::vector<AnimationTrack> m_Tracks;
    AnimationTrack m_RootPosition{.Keys = {Vector4(0)}};
    AnimationTrack m_RootRotation{.Keys = {Vector4(0, 0, 0, 1)}};
};

/// From `Asset<AnimationClip>::Share`: the asset stays loaded while it plays.
using SharedClip = std::shared_ptr<const AnimationClip>;

/// The rotation that a track's value stands for.
inline Quaternion ToRotation(const Vector4& value) {
    return Math::Normalize(Quaternion(value.w, value.x, value.y, value.z));
}

} // namespace Drovik::Engine
