#include "engine/animation/AnimationMixer.h"

#include "engine/scene/SceneLocal.h"

namespace Drovik::Engine {

class AnimationMixer::System : public Trackable {
public:
    System() { Scene::Current().On(Phase::Animate).Subscribe(*this, &System::Run); }

    std::vector<Ref<AnimationMixer>> Mixers;

private:
    void Run() {
        std::erase_if(Mixers, [](const Ref<AnimationMixer>& mixer) { return !mixer; });
        for (size_t i = 0, count = Mixers.size(); i < count; ++i) { // an event may add one
            if (AnimationMixer& mixer = *Mixers[i]; mixer.IsActive() && mixer.m_Model)
                mixer.Animate(Time::DeltaTime());
        }
    }
};

void AnimationMixer::OnCreate() {
    static SceneLocal<System> s_System;
    s_System->Mixers.emplace_back(this);
}

AnimationLayer& AnimationMixer::AddLayer(const std::vector<std::string>& branches) {
    return *m_Layers.emplace_back(std::make_unique<AnimationLayer>(m_Rig, branches));
}

void AnimationMixer::Animate(float deltaTime) {
    m_Motion = {};
    m_Rig.BeginPose();
    for (const auto& layer : m_Layers)
        layer->Advance(deltaTime, m_Motion);
    m_Rig.ApplyPose();
    m_Motion.Position = m_Model->TransformDirection(m_Motion.Position * m_Model->Scale());

    OnAnimated.Raise();
    for (size_t i = 0; i < m_Layers.size(); ++i) // an event may add one
        m_Layers[i]->RaiseEvents();
}

} // namespace Drovik::Engine
