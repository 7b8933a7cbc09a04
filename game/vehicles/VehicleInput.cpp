#include "game/vehicles/VehicleInput.h"

#include "game/core/Game.h"
#include "game/services/Utils.h"
#include "game/vehicles/controllers/Automobile.h"

namespace Drovik::Vehicles {

void VehicleInput::OnCreate() {
    m_Target = Object().Get<WheeledVehicle>();
}

void VehicleInput::Release() {
    if (m_Target)
        m_Target->Physics().ReleaseInputs();
}

void VehicleInput::Update() {
    constexpr float SteeringRate = 3; // full locks a second
    if (!m_Target)
        return;
    const MainControls& controls = Game::Controls();
    const float pedal = controls.Vehicle.MoveY.ReadValue(), handBrake = controls.Vehicle.Handbrake.ReadValue();
    const float forward = Math::Clamp01(pedal), backward = Math::Clamp01(-pedal);

    WheeledVehiclePhysics& physics = m_Target->Physics();
    const auto* engine = dynamic_cast<const IEngine*>(m_Target.Get());
    const bool canPull = handBrake < 0.5f && (!engine || engine->EngineState());
    const bool inReverse = physics.Transmission() && physics.Transmission()->GearRatio() < 0;

    Utils::SmoothAxis(physics.SteerInput, Math::Clamp(controls.Main.MoveX.ReadValue(), -1, 1), SteeringRate);
    physics.ThrottleInput = !canPull ? 0 : inReverse ? -backward : forward;
    physics.BrakeInput = inReverse ? forward : backward;
    physics.HandBrakeInput = handBrake;
}

} // namespace Drovik::Vehicles
