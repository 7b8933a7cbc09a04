/*
 * Writes the page's touches into device controls and remembers in `m_Written` which kind of value
 * it left there. `Release` uses that to write a zero of the same kind.
 */
#include "game/core/input/OnScreenControl.h"

#include "engine/input/Input.h"

namespace Drovik {

void OnWebViewScreenControl::SetPath(std::string path) {
    if (path == m_ControlPath)
        return;
    // It must come before the new path is stored, since it clears the control at the old one.
    Release();
    m_ControlPath = std::move(path);
}

void OnWebViewScreenControl::AddMotion(const Vector2& delta) {
    if (!IsActive() || m_ControlPath.empty())
        return;
    Engine::Input::Accumulate(m_ControlPath, delta);
    m_Written = Shape::Vector;
}

void OnWebViewScreenControl::Write(const Vector2& value, Shape shape) {
    if (!IsActive() || m_ControlPath.empty())
        return;
    if (shape == Shape::Number)
        Engine::Input::Write(m_ControlPath, value.x);
    else
        Engine::Input::Write(m_ControlPath, value);
    // A zero leaves nothing to clear, so a later `Release` won't write over another device's
    // value.
    m_Written = value == Vector2(0) ? Shape::None : shape;
}

void OnWebViewScreenControl::Release() {
    // What it never wrote may be a real key's, which it leaves alone.
    const Shape written = std::exchange(m_Written, Shape::None);
    if (written == Shape::Vector)
        Engine::Input::Write(m_ControlPath, Vector2(0));
    else if (written == Shape::Number)
        Engine::Input::Write(m_ControlPath, 0.f);
}

} // namespace Drovik
