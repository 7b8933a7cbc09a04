#pragma once

#include "engine/animation/AnimationLayer.h"
#include "engine/animation/Rig.h"
#include "engine/base/Event.h"

namespace Drovik::Engine {

/// Poses a model's bones from layers of clips, in `Phase::Animate`, whether or not the model is seen.
///
///     AnimationLayer& body = actor.Add<AnimationMixer>(model).AddLayer();
///     body.Play(launch.Share(), 0.15f)->SetEvent(1, [this] { Glide(); });
class AnimationMixer final : public Component {
public:
    /// The bones are the objects that are below `model` now, and their present pose is the rest pose.
    explicit AnimationMixer(SceneObject& model) : m_Model(&model), m_Rig(model) {}

    /// A layer over the earlier ones. With `branches` it is masked: it moves only the bones of those names and the
    /// ones below them, and gives no root motion.
    AnimationLayer& AddLayer(const std::vector<std::string>& branches = {});

    /// The root motion of the last frame: metres in the world's axes, and a turn in the model's own. The mixer
    /// doesn't apply it.
    const Vector3& DeltaPosition() const { return m_Motion.Position; }
    const Quaternion& DeltaRotation() const { return m_Motion.Rotation; }

    /// Raised in each frame when the pose is set and the root motion known, before the states' events.
    Event<> OnAnimated;

private:
    class System;

    void OnCreate() override;
    void Animate(float deltaTime);

    Ref<SceneObject> m_Model;
    Rig m_Rig;
    std::vector<std::unique_ptr<AnimationLayer>> m_Layers;
    RootMotion m_Motion;
};

} // namespace Drovik::Engine
