#include "game/vehicles/controllers/Bicycle.h"

#include "game/core/Game.h"

namespace Drovik::Vehicles {
namespace {

constexpr float SoundDistance = 50;             ///< metres
constexpr float SpringLength = 0.2f;            ///< metres
constexpr float SpringRate = 250;               ///< newtons a metre for each kilogram on the wheel
constexpr float LeastHop = 3, LongestPress = 3; ///< m/s gained, and seconds of holding that add a m/s each
constexpr float MostLeanToPedal = 0.5f;         ///< of the most lean
constexpr float PedallingThrottle = 0.1f;

} // namespace

void Bicycle::OnCreate() {
    Bike::OnCreate();
    if (m_FrontWheel && m_FrontWheel->VisualTransform && m_ForksFront)
        m_FrontWheel->VisualTransform->SetParent(m_ForksFront->Parent());
    for (WheelPhysics* wheel : Physics().Wheels())
        wheel->IsUpdateVisualPosition = false;
    if (m_FrontWheel)
        CreateHandlebars({m_Handlebars.Get(), m_ForksFront.Get()}, m_FrontWheel->Object().Up());
    Physics().AeroDownforce = 0;
    Physics().OnUpdateMainThread.Subscribe(*this, &Bicycle::TurnPedals);
    m_SoundVolumeCurve = Curve({{0, 0}, {10, 0.6f}});
    m_SoundPitchCurve = Curve({{0, 0.5f}, {90, 1}});
    LoadSound();
}

void Bicycle::OnDestroy() {
    Bike::OnDestroy();
    ListenToJump(nullptr);
}

Engine::Task<> Bicycle::LoadSound() {
    Engine::SceneObject& child = Engine::SceneObject::Create("Sound", &Object());
    const auto clip = co_await Engine::Asset<Engine::AudioClip>::Load(RollingSoundAddress);
    if (clip)
        m_Sound = CreateAudioSource(child, SoundDistance, clip);
}

void Bicycle::OnHandlingsUpdate() {
    Bike::OnHandlingsUpdate();
    for (WheelPhysics* wheel : Physics().Wheels()) {
        const float force = wheel->SprungMass() * SpringRate * Handling().SuspensionForceLevel;
        const float damper = force * Handling().SuspensionDampingLevel;
        wheel->ChangeSpring(SpringLength, 0, force, damper);
        // It hangs no further than it sinks at rest, so that it doesn't bob on its soft springs.
        wheel->ChangeSpring(SpringLength, wheel->Spring().TargetPosition * SpringLength, force, damper);
    }
    Physics().UpdateWheelsForceDistance();
}

void Bicycle::OnDriverChanged() {
    ListenToJump(Driver() && IsDrivenByLocalPlayer() ? &Game::Controls().Vehicle.Jump : nullptr);
}

void Bicycle::ListenToJump(Engine::InputAction* jump) {
    if (m_Jump) {
        m_Jump->Performed.Unsubscribe(*this);
        m_Jump->Canceled.Unsubscribe(*this);
    }
    m_Jump = jump;
    if (jump) {
        jump->Performed.Subscribe(*this, &Bicycle::OnJumpPressed);
        jump->Canceled.Subscribe(*this, &Bicycle::OnJumpReleased);
    }
}

void Bicycle::OnJumpPressed() {
    m_JumpPressedTime = Engine::Time::Now();
}

void Bicycle::OnJumpReleased() {
    if (!Physics().IsGrounded())
        return;
    const auto held = static_cast<float>(Engine::Time::Now() - m_JumpPressedTime);
    Rigidbody().AddForce(Object().Up() * (LeastHop + Math::Clamp(held, 0, LongestPress)),
                         Engine::ForceMode::VelocityChange);
}

void Bicycle::ParseComponents() {
    Bike::ParseComponents();
    m_Handlebars = FindPart("handlebars");
    m_ForksFront = FindPart("forks_front");
    m_PedalsMain = FindPart("chainset");
    m_LeftPedal = FindPart("pedal_l");
    m_RightPedal = FindPart("pedal_r");
}

void Bicycle::UpdateMainThread() {
    Bike::UpdateMainThread();
    // Leaning hard, the rider stops pedalling.
    if (m_RearWheel) {
        const auto& driven = Physics().DriveWheels();
        m_RearWheel->CanDrive = LeanInput() < MostLeanToPedal && std::ranges::count(driven, m_RearWheel.Get()) > 0;
    }
    if (m_Sound) {
        const float speed = std::abs(Physics().Speed());
        m_Sound->Volume = m_SoundVolumeCurve.Evaluate(speed);
        m_Sound->Pitch = m_SoundPitchCurve.Evaluate(speed);
    }
}

void Bicycle::TurnPedals() {
    if (Physics().ThrottleInput > PedallingThrottle && LeanInput() < MostLeanToPedal) {
        // Kept within a turn either way: rolling back with the pedals pushed, they turn back, and the rider's pose is
        // never asked for a time before its start.
        m_PedalsRotation.x = Math::Repeat(m_PedalsRotation.x + Physics().Speed() / 10, 360);
    }
    // The pedals turn back against the chainset, so that they stay level.
    const Quaternion pedals = Math::Euler(m_PedalsRotation);
    if (m_PedalsMain)
        m_PedalsMain->SetLocalRotation(pedals);
    for (const auto& pedal : {m_LeftPedal, m_RightPedal}) {
        if (pedal)
            pedal->SetLocalRotation(Math::Euler(-m_PedalsRotation));
    }
}

} // namespace Drovik::Vehicles
