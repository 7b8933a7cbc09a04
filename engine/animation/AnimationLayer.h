#pragma once

#include "engine/animation/AnimationState.h"

namespace Drovik::Engine {

/// Plays one state at a time over the layers before it, and cross-fades from the earlier ones. It lives as long as
/// its mixer. A fade's time is that of a whole fade, from 0 to 1: one that begins half way takes half as long.
class AnimationLayer {
public:
    AnimationLayer(Rig& rig, const std::vector<std::string>& branches);
    ~AnimationLayer();
    AnimationLayer(const AnimationLayer&) = delete;
    AnimationLayer& operator=(const AnimationLayer&) = delete;

    /// Fades the layer in too. The active clip goes on; any other begins at its start. Throws if there is no clip.
    SharedAnimationState Play(SharedClip clip, float fadeSeconds = 0);
    /// A state that is still fading out goes on from where it is.
    SharedAnimationState Play(SharedAnimationState state, float fadeSeconds = 0);

    /// Ends the active state, and takes the layer's weight down to 0.
    void FadeOut(float fadeSeconds);

    /// Null if none is active.
    const SharedAnimationState& CurrentState() const { return m_Current; }
    float Weight() const { return m_Weight; }

private:
    friend class AnimationMixer;

    void Advance(float deltaTime, RootMotion& motion);
    void Fade(float deltaTime);
    void RaiseEvents() const;
    void EndCurrent();
    void DropStates(float upToWeight);

    Rig& m_Rig;
    std::vector<bool> m_Mask;
    bool m_MovesRoot;
    std::vector<SharedAnimationState> m_States; ///< their weights add up to 1
    SharedAnimationState m_Current;
    float m_Weight = 0;
    float m_FadeSeconds = 0;
};

} // namespace Drovik::Engine
