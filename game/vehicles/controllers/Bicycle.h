#pragma once

#include "engine/input/InputAction.h"
#include "game/vehicles/controllers/Bike.h"

namespace Drovik::Vehicles {

/// A pedalled two-wheeler on soft springs, which hops when its rider lets go of the jump button. Its model's parts are
/// "handlebars", "forks_front", "chainset", "pedal_l" and "pedal_r".
class Bicycle final : public Bike {
public:
    static constexpr std::string_view RollingSoundAddress = "Assets/Sounds/Vehicle/Bicycle/Rolling.wav";

    /// The rider's phase of pedalling, 0..1.
    float GetPedalsAnimationTime() const { return m_PedalsRotation.x / 360; }
    /// Hops on this button's release; none stops listening. The local driver's jump button is given on its own.
    void ListenToJump(Engine::InputAction* jump);

    void UpdateMainThread() override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnHandlingsUpdate() override;
    void OnDriverChanged() override;
    void ParseComponents() override;

    void OnJumpPressed();
    void OnJumpReleased();
    void TurnPedals();
    Engine::Task<> LoadSound();

    Curve m_SoundVolumeCurve; ///< over km/h
    Curve m_SoundPitchCurve;
    Engine::Ref<Engine::SceneObject> m_PedalsMain, m_LeftPedal, m_RightPedal;
    Vector3 m_PedalsRotation; ///< degrees
    double m_JumpPressedTime = 0;
    Engine::Ref<Engine::InputAction> m_Jump;
    Engine::Ref<Engine::AudioSource> m_Sound;
};

} // namespace Drovik::Vehicles
