/*
 * Turns the local player's input actions into one plain snapshot of flying controls. Read checks
 * the pilot first, so that a vehicle flown by someone else, or by nobody, gets a neutral snapshot
 * whatever keys are held here.
 */
#include "game/vehicles/controllers/FlightControls.h"

#include "game/core/Game.h"
#include "game/players/LocalPlayer.h"

namespace Drovik::Vehicles {

// Casting a null driver gives null, so an empty vehicle has no local pilot.
bool FlightControls::IsLocalPilot(const BaseVehicle& vehicle) {
    // Asking the vehicle's driver, not the pool, so that one without a driver needs no players at all.
    return dynamic_cast<const Players::LocalPlayer*>(vehicle.Driver()) != nullptr;
}

FlightControls FlightControls::Read(const BaseVehicle& vehicle) {
    if (!IsLocalPilot(vehicle))
        return {};
    const MainControls::VehicleActions& keys = Game::Controls().Vehicle;
    // Keeps the promised range even if an action reports more: 1.4 becomes 1.
    const auto axis = [](const Engine::InputAction& action) { return Math::Clamp(action.ReadValue(), -1, 1); };
    // The brake is a held state, while the toggles are true just in the frame of the press, so a
    // frame without a read misses them. FlapSteps is 1 for down, -1 for up and 0 when both are
    // pressed together.
    return {.Climb = axis(keys.MoveY),
            .Turn = axis(Game::Controls().Main.MoveX),
            .Pitch = axis(keys.Pitch),
            .Roll = axis(keys.Roll),
            .Yaw = axis(keys.Yaw),
            .Throttle = axis(keys.Throttle),
            .Brake = keys.Handbrake.IsPressed(),
            .GearToggled = keys.Gear.WasPressedThisFrame(),
            .FlapSteps = int(keys.FlapsDown.WasPressedThisFrame()) - int(keys.FlapsUp.WasPressedThisFrame()),
            .EngineCutoff = keys.EngineCutoff.WasPressedThisFrame(),
            .LightsToggled = keys.Lights.WasPressedThisFrame(),
            .CameraSwitched = keys.Camera.WasPressedThisFrame()};
}

} // namespace Drovik::Vehicles
