#pragma once

#include "engine/async/Time.h"
#include "engine/input/InputActionMap.h"

namespace Drovik {

/// Turns motion in one frame into motion a second.
inline Vector2 DeltaTimeScale(Vector2 delta) {
    const float frameTime = Engine::Time::UnscaledDeltaTime();
    return frameTime > 0 ? delta / frameTime : Vector2(0);
}

/// Every input action and its default bindings. Read them through `Game::Controls()`.
struct MainControls {
    using InputAction = Engine::InputAction;

    struct UIActions : Engine::InputActionMap {
        InputAction& F6 = Button("F6", {"<Keyboard>/f6", "<Keyboard>/t"});
        InputAction& F7 = Button("F7", {"<Keyboard>/f7"});
        InputAction& Escape = Button("Escape", {"<Keyboard>/escape"});
        InputAction& Zoom = Value("Zoom", {"<Mouse>/scroll/y"});
    };

    struct MainActions : Engine::InputActionMap {
        InputAction& Look = Value("Look", {"<Pointer>/delta"}, {DeltaTimeScale, [](Vector2 v) { return v * 0.1f; }});
        InputAction& Action = Button("Action", {"<Keyboard>/f"});
        InputAction& Fire = Button("Fire", {"<Mouse>/leftButton"});
        InputAction& Aim = Button("Aim", {"<Mouse>/rightButton"});
        InputAction& VoiceChat = Button("Voice Chat", {"<Keyboard>/u"});
        InputAction& MoveX = Value(
            "MoveX", {{"<Keyboard>/a", "<Keyboard>/d"}, {"<Gamepad>/leftStick/left", "<Gamepad>/leftStick/right"}});
    };

    struct VehicleActions : Engine::InputActionMap {
        InputAction& Beep = Button("Beep", {"<Keyboard>/h"});
        InputAction& MoveY = Value("MoveY", {Engine::InputBinding("<Keyboard>/s", "<Keyboard>/w")});
        InputAction& Handbrake = Button("Handbrake", {"<Keyboard>/space"});
        InputAction& Gas = Button("Gas", {"<Keyboard>/w"});
        InputAction& Brake = Button("Brake", {"<Keyboard>/s"});
        InputAction& Jump = Button("Jump", {"<Keyboard>/leftCtrl"});
        // Flying. A helicopter climbs with MoveY and turns with MoveX; an aeroplane pitches with MoveY and rolls with
        // MoveX. Each axis is positive for the nose down, the right wing down, the nose right and more power.
        InputAction& Pitch = Value("Pitch", {Engine::InputBinding("<Keyboard>/downArrow", "<Keyboard>/upArrow")});
        InputAction& Roll = Value("Roll", {Engine::InputBinding("<Keyboard>/leftArrow", "<Keyboard>/rightArrow")});
        InputAction& Yaw = Value("Yaw", {Engine::InputBinding("<Keyboard>/q", "<Keyboard>/e")});
        InputAction& Throttle =
            Value("Throttle", {Engine::InputBinding("<Keyboard>/leftCtrl", "<Keyboard>/leftShift")});
        InputAction& Gear = Button("Gear", {"<Keyboard>/g"});
        InputAction& FlapsDown = Button("Flaps Down", {"<Keyboard>/h"});
        InputAction& FlapsUp = Button("Flaps Up", {"<Keyboard>/j"});
        InputAction& EngineCutoff = Button("Engine Cutoff", {"<Keyboard>/k"});
        InputAction& Lights = Button("Lights", {"<Keyboard>/l"});
        InputAction& Camera = Button("Camera", {"<Keyboard>/c"});
    };

    struct OnFootActions : Engine::InputActionMap {
        InputAction& Sprint = Button("Sprint", {"<Keyboard>/space"});
        InputAction& MoveY =
            Value("MoveY", {{"<Keyboard>/s", "<Keyboard>/w"}, {"<Gamepad>/leftStick/down", "<Gamepad>/leftStick/up"}});
        InputAction& SeatPassenger = Button("Seat Passenger", {"<Keyboard>/g"});
        InputAction& Jump = Button("Jump", {"<Keyboard>/leftShift"});
        InputAction& Crouch = Button("Crouch", {"<Keyboard>/c"});
        /// On a desktop, what the touch HUD's weapon button does.
        InputAction& NextWeapon = Button("Next Weapon", {"<Keyboard>/e"});
        InputAction& PreviousWeapon = Button("Previous Weapon", {"<Keyboard>/q"});
    };

    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }

    /// Every map but the UI's.
    void SetPlayEnabled(bool enabled) {
        Main.SetEnabled(enabled);
        Vehicle.SetEnabled(enabled);
        OnFoot.SetEnabled(enabled);
    }

    UIActions UI;
    MainActions Main;
    VehicleActions Vehicle;
    OnFootActions OnFoot;

private:
    void SetEnabled(bool enabled) {
        UI.SetEnabled(enabled);
        SetPlayEnabled(enabled);
    }
};

} // namespace Drovik
