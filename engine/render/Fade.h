#pragma once

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Drovik::Engine {

/// The course of a short-lived look, such as a flash or a puff of smoke: it grows by `Growth` times over its whole
/// life, holds its opacity for `Delay`, fades it out over `Seconds`, and then hides its renderers, so that what is
/// done costs no drawing. It fades its renderers' tints, not their shared materials, so that effects of one kind at
/// different opacities are still drawn together. Scaled clock, main thread.
class Fade final : public Component {
public:
    Fade(float delay, float seconds, float growth = 1) : Delay(delay), Seconds(seconds), Growth(growth) {}

    const float Delay, Seconds, Growth;

    bool IsDone() const { return m_IsDone; }

private:
    void OnCreate() override { m_Scale = Object().LocalScale(); }
    void Update() override;
    void BeginFading();
    void Hide();

    float m_Time = 0; ///< seconds since it began
    Vector3 m_Scale;
    bool m_IsFading = false, m_IsDone = false;
    std::vector<std::pair<Ref<MeshRenderer>, float>> m_Renderers; ///< each with the opacity of its tint at first
};

} // namespace Drovik::Engine
