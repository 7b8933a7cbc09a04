#pragma once

#include "game/vehicles/BaseVehicle.h"

namespace Drovik::Vehicles {

/// The local player's flying controls, read once a frame. Each axis is in -1..1, positive for the nose down, the right
/// wing down, the nose right, more power and climbing.
struct FlightControls {
    float Climb = 0;    ///< the move axis ahead: a helicopter's collective, an aeroplane's stick
    float Turn = 0;     ///< the move axis across
    float Pitch = 0;    ///< a helicopter's cyclic, fore and aft
    float Roll = 0;     ///< and across
    float Yaw = 0;      ///< an aeroplane's rudder
    float Throttle = 0; ///< an aeroplane's power lever, to be held
    bool Brake = false;
    bool GearToggled = false; ///< in this frame
    int FlapSteps = 0;        ///< notches down in this frame, negative for up
    bool EngineCutoff = false, LightsToggled = false, CameraSwitched = false; ///< in this frame

    /// Whether the local player drives it: the keys are his alone.
    static bool IsLocalPilot(const BaseVehicle& vehicle);
    /// At rest for a vehicle that isn't the local pilot's.
    static FlightControls Read(const BaseVehicle& vehicle);
};

} // namespace Drovik::Vehicles
