#include "engine/animation/AnimationLayer.h"

#include "engine/animation/Rig.h"

namespace Drovik::Engine {

AnimationLayer::AnimationLayer(Rig& rig, const std::vector<std::string>& branches)
    : m_Rig(rig), m_Mask(rig.MaskOf(branches)), m_MovesRoot(branches.empty()) {}

AnimationLayer::~AnimationLayer() {
    EndCurrent();
    DropStates(Math::Infinity);
}

SharedAnimationState AnimationLayer::Play(SharedClip clip, float fadeSeconds) {
    if (!clip)
        throw Error("There is no clip to play");
    const bool isCurrent = m_Current && m_Current->Clip() == clip.get();
    return Play(isCurrent ? m_Current : AnimationState::Blend({{std::move(clip), 0.f}}), fadeSeconds);
}

SharedAnimationState AnimationLayer::Play(SharedAnimationState state, float fadeSeconds) {
    const bool isHere = std::ranges::find(m_States, state) != m_States.end();
    if (!state || (state->IsPlaying() && !isHere))
        throw Error("There is no state to play, or it plays on another layer");
    if (!isHere) {
        state->Start(m_Rig, m_Mask);
        m_States.push_back(state);
    }
    if (state != m_Current)
        EndCurrent();
    state->m_Active = true;
    m_Current = state;
    m_FadeSeconds = fadeSeconds;
    Fade(0);
    return state;
}

void AnimationLayer::FadeOut(float fadeSeconds) {
    EndCurrent();
    m_FadeSeconds = fadeSeconds;
    Fade(0);
}

void AnimationLayer::EndCurrent() {
    if (m_Current)
        std::exchange(m_Current, nullptr)->Deactivate();
}

void AnimationLayer::Fade(float deltaTime) {
    const float step = m_FadeSeconds > 0 ? deltaTime / m_FadeSeconds : 1;
    m_Weight = Math::MoveTowards(m_Weight, m_Current ? 1 : 0, step);
    if (!m_Current) {
        DropStates(m_Weight > 0 ? 0 : Math::Infinity);
        return;
    }

    // The others share what the current state leaves, in proportion.
    float others = 0;
    for (const SharedAnimationState& state : m_States)
        others += state == m_Current ? 0 : state->m_Weight;
    const float left = std::max(others - step, 0.f);
    for (const SharedAnimationState& state : m_States)
        state->m_Weight = state == m_Current ? 1 - left : left > 0 ? state->m_Weight * (left / others) : 0;
    constexpr float Unseen = 0.001f;
    DropStates(Unseen);
}

void AnimationLayer::DropStates(float upToWeight) {
    for (const SharedAnimationState& state : m_States)
        state->m_Playing = state == m_Current || state->m_Weight > upToWeight;
    std::erase_if(m_States, [](const SharedAnimationState& state) { return !state->IsPlaying(); });
}

void AnimationLayer::Advance(float deltaTime, RootMotion& motion) {
    Fade(deltaTime);
    if (m_States.empty())
        return;
    RootMotion own;
    for (const SharedAnimationState& state : m_States)
        state->Advance(deltaTime, m_Weight * state->m_Weight, m_Rig, own);
    m_Rig.EndLayer();
    if (m_MovesRoot)
        motion = {own.Position + motion.Position * (1 - m_Weight),
                  own.Rotation * Math::Lerp(motion.Rotation, Quaternion(), m_Weight)};
}

void AnimationLayer::RaiseEvents() const {
    if (const SharedAnimationState state = m_Current) // a handler may make the layer drop it
        state->RaiseEvents();
}

} // namespace Drovik::Engine
