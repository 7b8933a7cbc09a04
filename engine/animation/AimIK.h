#pragma once

#include "engine/base/Event.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Drovik::Engine {

/// Bends a chain of bones, after the animation has posed them, so that an axis of an aimed object points at a place in
/// the world. It runs in `Phase::Aim` while it is enabled; each bone turns by at most its limit away from its animated
/// pose. Main thread only.
///
///     auto& ik = body.Add<AimIK>();
///     ik.SetChain({{spine, 25}, {chest, 25}, {neck, 25}}, body);
///     ik.AimedTransform = gun; ik.Axis = {0, 0, 1}; ik.Position = target;
class AimIK final : public Component {
public:
    struct Link {
        Ref<SceneObject> Bone;
        float Limit = 25; ///< degrees away from the animated pose
        /// The bone's own axis that the limit is measured about, in its local space. The limit bounds the whole turn,
        /// so it holds for the swing of this axis and the twist about it alike.
        Vector3 LimitAxis{-1, 0, 0};
    };

    /// Root first. The root only tells where the chain's body is; it is not turned.
    void SetChain(std::vector<Link> chain, SceneObject& root);
    const std::vector<Link>& Chain() const { return m_Chain; }

    Vector3 Position;                ///< the world point to aim at
    Ref<SceneObject> AimedTransform; ///< what must point there; the chain does nothing without one
    Vector3 Axis{0, 0, 1};           ///< the aimed object's axis that must point there, in its local space
    float Weight = 1;                ///< 0 leaves the animated pose, 1 aims fully
    int Iterations = 4;

    /// After the chain has been bent in a frame, or would have been while it is disabled.
    Event<> OnPostUpdate;

private:
    class System;

    /// What the solver last wrote to a bone, and the animated rotation that it turned away from.
    struct BonePose {
        Quaternion Animated;
        Quaternion Written;
        bool HasWritten = false;
    };

    void OnCreate() override;
    void OnDestroy() override;
    /// Gives back the animated rotation to each bone that still holds what the solver wrote.
    void Restore();
    bool CanSolve() const;
    void Solve();
    /// Turns one link by `share` of the way that points the axis at the target, within its limit.
    void TurnLink(size_t index, float share);

    std::vector<Link> m_Chain;
    Ref<SceneObject> m_Root;
    std::vector<BonePose> m_Poses;  ///< by link
    std::vector<size_t> m_Carriers; ///< the links above the aimed object, root first
};

} // namespace Drovik::Engine
