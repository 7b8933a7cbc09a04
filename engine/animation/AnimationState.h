#pragma once

#include "engine/animation/AnimationClip.h"

#include <functional>

namespace Drovik::Engine {

class Rig;

/// A clip or a blend of clips, with its place in time. It plays on one layer at a time, and may be kept after it has
/// stopped. Main thread only.
class AnimationState {
public:
    /// A clip and the parameter at which it plays alone.
    struct BlendPoint {
        BlendPoint(SharedClip clip, float at) : BlendPoint(std::move(clip), Vector2(at, 0)) {}
        BlendPoint(SharedClip clip, const Vector2& at) : Clip(std::move(clip)), At(at) {}

        SharedClip Clip;
        Vector2 At;
    };

    /// A blend along a line or over a plane. Its clips keep in step, all at the same normalised time. Points without
    /// a clip are left out.
    static std::shared_ptr<AnimationState> Blend(const std::vector<BlendPoint>& points);

    const Vector2& Parameter() const { return m_Parameter; } ///< of a blend along a line, x
    void SetParameter(const Vector2& parameter);
    void SetParameter(float parameter) { SetParameter({parameter, 0}); }

    /// Null for a blend of several.
    const AnimationClip* Clip() const { return m_Motions.size() == 1 ? m_Motions.front().Clip.get() : nullptr; }

    /// Whether it is what its layer plays now; false as soon as it, or the layer, begins to fade out.
    bool IsActive() const { return m_Active; }
    /// Whether it still has a part in the pose.
    bool IsPlaying() const { return m_Playing; }

    /// 1 is the end; it runs on past that, while the clip loops or holds its last pose.
    float NormalizedTime() const { return static_cast<float>(m_Time); }
    /// Jumps without root motion. The events after that time will fire again.
    void SetNormalizedTime(float time);
    float Speed() const { return m_Speed; }
    void SetSpeed(float speed); ///< 0 or more

    /// Calls `handler` when the time has reached `time`, in each lap if the clip loops. It replaces the event at that
    /// time. A handler may play another clip. Events are dropped when the state ceases to be active.
    void SetEvent(float time, std::function<void()> handler);
    void ClearEvents() { m_Events.clear(); }

private:
    friend class AnimationLayer;

    struct Motion {
        SharedClip Clip;
        Vector2 At;
        float Weight = 0;
        std::vector<int> Binding;
    };

    struct TimedEvent {
        float Time;
        double Due; ///< infinite once a clip that doesn't loop has passed it
        std::function<void()> Handler;
    };

    void UpdateWeights();
    bool IsLooping() const;
    double NextLapOf(float time, double after) const;

    void Start(Rig& rig, const std::vector<bool>& mask);
    void Deactivate();
    void Advance(float deltaTime, float weight, Rig& rig, RootMotion& motionSum);
    void RaiseEvents();

    std::vector<Motion> m_Motions;
    std::vector<TimedEvent> m_Events; ///< by time
    Vector2 m_Parameter;
    double m_Time = 0;
    float m_Speed = 1;
    float m_Weight = 0; ///< in its layer
    bool m_Active = false;
    bool m_Playing = false;
};

using SharedAnimationState = std::shared_ptr<AnimationState>;

} // namespace Drovik::Engine
