/*
 * Works out scale and opacity each frame from the total time and the starting values, not from the
 * last frame's, so that errors don't build up.
 */
#include "engine/render/Fade.h"

#include "engine/async/Time.h"

namespace Drovik::Engine {

void Fade::Update() {
    if (m_IsDone)
        return;
    m_Time += Time::DeltaTime();
    const float life = std::max(Delay, 0.f) + std::max(Seconds, 0.f);
    const float lived = life > 0 ? Math::Clamp01(m_Time / life) : 1;
    if (std::isfinite(Growth) && Growth > 0)
        Object().SetLocalScale(m_Scale * Math::Lerp(1, Growth, lived));
    if (lived >= 1) {
        Hide();
        return;
    }
    if (m_Time < Delay)
        return;
    if (!m_IsFading)
        BeginFading();
    // Seconds is above 0 here, or the life would have ended above. Delay 2, Seconds 4 and time 3
    // leave 0.75.
    const float left = 1 - Math::Clamp01((m_Time - Delay) / Seconds);
    for (const auto& [renderer, opacity] : m_Renderers) {
        if (!renderer)
            continue;
        InstanceLook look = renderer->Look();
        look.Tint.a = opacity * left;
        renderer->SetLook(look);
    }
}

void Fade::BeginFading() {
    m_IsFading = true;
    // Opacities are read once, before the first change; renderers added later don't fade, but Hide
    // still disables them.
    for (MeshRenderer* renderer : Object().GetAllInChildren<MeshRenderer>())
        m_Renderers.emplace_back(renderer, renderer->Look().Tint.a);
}

void Fade::Hide() {
    m_IsDone = true;
    for (MeshRenderer* renderer : Object().GetAllInChildren<MeshRenderer>())
        renderer->SetEnabled(false);
    m_Renderers.clear();
}

} // namespace Drovik::Engine
