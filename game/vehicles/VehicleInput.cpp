/*
 * Late in each frame the player's axes are written into the physics of a wheeled vehicle, the helm
 * of a ship, or both, whichever the object was found to have at creation. The one pedal axis is
 * split by the present gear into throttle and brake, while the helm takes it whole. Switching the
 * component on or off clears the inputs, so that nothing stays pressed.
 */
#include "game/vehicles/VehicleInput.h"

#include "game/core/Game.h"
#include "game/physics/ShipController.h"
#include "game/services/Utils.h"
#include "game/vehicles/controllers/Automobile.h"

namespace Drovik::Vehicles {
namespace {

float SteeringAxis() {
    return Math::Clamp(Game::Controls().Main.MoveX.ReadValue(), -1, 1);
}

} // namespace

void VehicleInput::OnCreate() {
    m_Target = Object().Get<WheeledVehicle>();
    m_Ship = Object().Get<Velmont::Keelwater::PoweredShipController>();
}

void VehicleInput::Release() {
    if (m_Target)
        m_Target->Physics().ReleaseInputs();
    if (m_Ship) {
        m_Ship->Input.SetSteering(0);
        m_Ship->Input.SetThrottle(0);
    }
}

void VehicleInput::LateUpdate() {
    if (m_Target)
        UpdateWheels();
    if (m_Ship)
        UpdateHelm();
}

void VehicleInput::UpdateWheels() {
    constexpr float SteeringRate = 3; // full locks a second
    const MainControls& controls = Game::Controls();
    const float pedal = controls.Vehicle.MoveY.ReadValue(), handBrake = controls.Vehicle.Handbrake.ReadValue();
    const float forward = Math::Clamp01(pedal), backward = Math::Clamp01(-pedal);

    WheeledVehiclePhysics& physics = m_Target->Physics();
    const auto* engine = dynamic_cast<const IEngine*>(m_Target.Get());
    // A vehicle without the engine interface can pull at any time.
    const bool canPull = handBrake < 0.5f && (!engine || engine->EngineState());
    // Without a transmission the vehicle counts as being in a forward gear.
    const bool inReverse = physics.Transmission() && physics.Transmission()->GearRatio() < 0;

    Utils::SmoothAxis(physics.SteerInput, SteeringAxis(), SteeringRate);
    // With the axis at -0.6 a forward gear gives throttle 0 and brake 0.6, a reverse gear throttle
    // -0.6 and brake 0. A handbrake of 0.5 or more, or a stopped engine, cuts the throttle but not
    // the brake.
    physics.ThrottleInput = !canPull ? 0 : inReverse ? -backward : forward;
    physics.BrakeInput = inReverse ? forward : backward;
    physics.HandBrakeInput = handBrake;
}

/// The helm follows the axes at once: the rudders and the engines' revolutions turn at their own rates.
void VehicleInput::UpdateHelm() {
    m_Ship->Input.SetSteering(SteeringAxis());
    m_Ship->Input.SetThrottle(Game::Controls().Vehicle.MoveY.ReadValue());
}

} // namespace Drovik::Vehicles
