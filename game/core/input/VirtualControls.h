/*
 * Models the page's touch controls: touch events change a control's state, and the game reads it
 * through `GetButton` or `GetAxis`. A button remembers the frames of its last press and release,
 * and an axis pair clears its value whenever a touch starts or ends. The touchpad gathers movement
 * aside and shows it only after `Reset`, so its owner has to call that regularly, or the pad keeps
 * reading the same value.
 */
#pragma once

#include "engine/async/Time.h"
#include "engine/math/Vector.h"
#include "game/core/input/InputBase.h"

namespace Drovik {

/// Something on the page that a finger works.
class VirtualControl {
public:
    virtual ~VirtualControl() = default;

    virtual void OnTouchStart() = 0;
    virtual void OnTouchMove(const Vector2& /*delta*/) {}
    virtual void OnTouchEnd() = 0;
    virtual bool GetButton(InputBase::ButtonAction) const { return false; }
    virtual float GetAxis(std::string_view /*name*/) const { return 0; }
};

class VirtualButton final : public VirtualControl {
public:
    void OnTouchStart() override { SetPressed(true, m_DownFrame); }
    void OnTouchEnd() override { SetPressed(false, m_UpFrame); }

    bool GetButton(InputBase::ButtonAction action) const override {
        using enum InputBase::ButtonAction;
        if (action == GetButton)
            return m_Pressed;
        // A press in frame 100 reads as down only while the frame count is 100. If the finger also
        // lifts in that frame, both down and up are true though the button is no longer held.
        return (action == GetButtonDown ? m_DownFrame : m_UpFrame) == Engine::Time::FrameCount();
    }

private:
    void SetPressed(bool pressed, uint64_t& frame) {
        // Only a real change records the frame, so a repeated touch start doesn't count as a new
        // press.
        if (std::exchange(m_Pressed, pressed) != pressed)
            frame = Engine::Time::FrameCount();
    }

    bool m_Pressed = false;
    // No frame count gets this high, so a new button reports neither a press nor a release.
    uint64_t m_DownFrame = UINT64_MAX, m_UpFrame = UINT64_MAX;
};

/// Two axes that read 0 without a finger.
class VirtualAxis : public VirtualControl {
public:
    VirtualAxis(std::string_view horizontal, std::string_view vertical)
        : HorizontalInputName(horizontal), VerticalInputName(vertical) {}

    void OnTouchStart() override { SetPressed(true); }
    void OnTouchEnd() override { SetPressed(false); }
    float GetAxis(std::string_view name) const override {
        // Every name but the horizontal one gets the vertical value, so the caller must first pick
        // the control that owns the name.
        return !m_Pressed ? 0 : name == HorizontalInputName ? m_Delta.x : m_Delta.y;
    }

    const std::string HorizontalInputName, VerticalInputName;

protected:
    Vector2 m_Delta;

private:
    void SetPressed(bool pressed) {
        // Clearing on both edges keeps a new touch from starting with the last one's value.
        if (std::exchange(m_Pressed, pressed) != pressed)
            m_Delta = {};
    }

    bool m_Pressed = false;
};

/// Reads as its deflection.
class VirtualJoystick final : public VirtualAxis {
public:
    using VirtualAxis::VirtualAxis;

    void OnTouchMove(const Vector2& deflection) override { m_Delta = deflection; }
};

/// Reads as the movement between the last two resets.
class VirtualTouchpad final : public VirtualAxis {
public:
    using VirtualAxis::VirtualAxis;

    // Several moves between resets add up: (2, 0) and (3, 1) give (5, 1).
    void OnTouchMove(const Vector2& delta) override { m_NextDelta += delta; }
    // Hands over the gathered movement and starts again from zero, so a resting finger reads 0
    // after the next reset.
    void Reset() { m_Delta = std::exchange(m_NextDelta, {}); }

private:
    Vector2 m_NextDelta;
};

} // namespace Drovik
