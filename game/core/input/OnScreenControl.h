#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

#include <string>

namespace Drovik {

/// A control that the page draws and touches. While enabled it writes its value into the device control at its path
/// (such as "<Gamepad>/leftStick"), so every action bound there takes it as it would a real device. It lets go of
/// that control when it is disabled or moves to another path, so a removed button isn't held for ever. Main thread
/// only.
class OnWebViewScreenControl : public Engine::Component {
public:
    virtual void OnTouchStart() {}
    /// `delta` is as the page reports it, already doubled.
    virtual void OnTouchMove(const Vector2& /*delta*/) {}
    virtual void OnTouchEnd() {}

    const std::string& ControlPath() const { return m_ControlPath; }
    /// Binds it to the device control at `path`.
    void SetPath(std::string path);

    /// Whatever the control's kind; the device control makes of a single number what it can.
    void SetValue(float value) { Write(Vector2(value, 0), Shape::Number); }

protected:
    void SetValue(const Vector2& value) { Write(value, Shape::Vector); }
    /// Motion within this frame: it adds up, and the device control returns to zero when the frame ends.
    void AddMotion(const Vector2& delta);

private:
    enum class Shape { None, Number, Vector };

    void OnDisable() override { Release(); }

    void Write(const Vector2& value, Shape shape);
    void Release();

    std::string m_ControlPath;
    Shape m_Written = Shape::None; ///< what it has left at its path
};

class OnWebViewScreenButton final : public OnWebViewScreenControl {
public:
    void OnTouchStart() override { SetValue(1); }
    void OnTouchEnd() override { SetValue(0); }
};

/// Reads as its deflection, -1..1 on each axis.
class OnWebViewScreenStick final : public OnWebViewScreenControl {
public:
    void OnTouchStart() override { SetValue(Vector2(0)); }
    void OnTouchMove(const Vector2& deflection) override { SetValue(deflection); }
    void OnTouchEnd() override { SetValue(Vector2(0)); }
};

/// Reads as the finger's travel within the frame, so a finger that rests turns nothing.
class OnWebViewScreenTouchPad final : public OnWebViewScreenControl {
public:
    void OnTouchStart() override { SetValue(Vector2(0)); }
    void OnTouchMove(const Vector2& delta) override { AddMotion(delta); }
    void OnTouchEnd() override { SetValue(Vector2(0)); }
};

} // namespace Drovik
