#include "engine/animation/AnimationState.h"

#include "engine/animation/Rig.h"

namespace Drovik::Engine {

SharedAnimationState AnimationState::Blend(const std::vector<BlendPoint>& points) {
    auto state = std::make_shared<AnimationState>();
    for (const BlendPoint& point : points) {
        if (point.Clip)
            state->m_Motions.push_back({point.Clip, point.At});
    }
    state->UpdateWeights();
    return state;
}

void AnimationState::SetParameter(const Vector2& parameter) {
    if (parameter == m_Parameter || !Math::IsFinite(parameter))
        return;
    m_Parameter = parameter;
    UpdateWeights();
}

/// A clip's weight falls from 1 at its point to 0 at any other. Along a line, that is the plain blend of neighbours.
void AnimationState::UpdateWeights() {
    float total = 0;
    for (Motion& motion : m_Motions) {
        motion.Weight = 1;
        for (const Motion& other : m_Motions) {
            const Vector2 way = other.At - motion.At;
            if (way != Vector2(0))
                motion.Weight =
                    Math::Clamp(1 - Math::Dot(m_Parameter - motion.At, way) / Math::SqrLength(way), 0, motion.Weight);
        }
        total += motion.Weight;
    }
    for (Motion& motion : m_Motions)
        motion.Weight /= total;
}

void AnimationState::SetNormalizedTime(float time) {
    if (!std::isfinite(time))
        return;
    m_Time = time;
    for (TimedEvent& event : m_Events)
        event.Due = event.Time > time ? event.Time : NextLapOf(event.Time, time);
}

void AnimationState::SetSpeed(float speed) {
    m_Speed = std::isfinite(speed) ? std::max(speed, 0.f) : 0;
}

void AnimationState::SetEvent(float time, std::function<void()> handler) {
    std::erase_if(m_Events, [&](const TimedEvent& event) { return event.Time == time; });
    const double due = IsLooping() && time < m_Time ? NextLapOf(time, m_Time) : time;
    m_Events.insert(std::ranges::upper_bound(m_Events, time, {}, &TimedEvent::Time), {time, due, std::move(handler)});
}

bool AnimationState::IsLooping() const {
    return std::ranges::any_of(m_Motions, [](const Motion& motion) { return motion.Clip->IsLooping(); });
}

double AnimationState::NextLapOf(float time, double after) const {
    return IsLooping() ? time + std::floor(after - time) + 1 : Math::Infinity;
}

void AnimationState::Start(Rig& rig, const std::vector<bool>& mask) {
    for (Motion& motion : m_Motions)
        motion.Binding = rig.Bind(*motion.Clip, mask);
    SetNormalizedTime(0);
    m_Weight = 0;
    m_Playing = true;
}

void AnimationState::Deactivate() {
    m_Active = false;
    ClearEvents();
}

void AnimationState::Advance(float deltaTime, float weight, Rig& rig, RootMotion& motionSum) {
    float lapsPerSecond = 0;
    for (const Motion& motion : m_Motions)
        lapsPerSecond += motion.Weight / motion.Clip->Length();
    const double before = std::exchange(m_Time, m_Time + static_cast<double>(deltaTime) * m_Speed * lapsPerSecond);

    for (const Motion& motion : m_Motions) {
        const float share = weight * motion.Weight;
        if (share <= 0)
            continue;
        rig.AddToLayer(*motion.Clip, motion.Binding, motion.Clip->PhaseAt(m_Time), share);
        const RootMotion step = motion.Clip->MotionBetween(before, m_Time);
        motionSum.Position += step.Position * share;
        if (step.Rotation != Quaternion())
            motionSum.Rotation *= Math::Slerp(Quaternion(), step.Rotation, share);
    }
}

void AnimationState::RaiseEvents() {
    // A handler may change the events or the time, so each round looks afresh.
    for (size_t left = m_Events.size(); left > 0; --left) {
        const auto event = std::ranges::min_element(m_Events, {}, &TimedEvent::Due);
        if (event == m_Events.end() || event->Due > m_Time)
            return;
        event->Due = NextLapOf(event->Time, m_Time);
        Guard(std::function(event->Handler));
    }
}

} // namespace Drovik::Engine
