#pragma once

#include "game/vehicles/controllers/FlightControls.h"

namespace Drovik::Kestova {

/// What the pilot asks of an aeroplane. Plain data: its controller reads it in each physics step.
struct AirplaneInput {
    float pitch = 0;                                ///< -1..1, positive lowers the nose
    float roll = 0;                                 ///< -1..1, positive lifts the right wing
    float yaw = 0;                                  ///< -1..1, positive turns the nose left
    float throttle = 0;                             ///< -1..1, the power lever's movement
    int flaps = 0;                                  ///< 0..`maxFlaps`
    float brake = 0;                                ///< 0 or 1
    float stickyThrottle = 0;                       ///< 0..1, where the lever stands
    bool cameraSwitch = false, lightToggle = false; ///< worked in this frame
    bool engineCutoff = false;                      ///< worked since the last physics step
    bool wheelsToggle = false;                      ///< the gear lever was worked in this frame
    int maxFlaps = 3;
    float inputSensitivity = 0.1f;
    float throttleStepSize = 0.1f; ///< of the lever's travel a second at full throttle

    float Flaps() const { return static_cast<float>(flaps); }
    float FlapsNormalized() const;

    /// Once a frame. With `useInput` it takes the pilot's controls; without, the power lever and the brake are let go
    /// of and the stick stays where it is.
    void Update(bool useInput, const Vehicles::FlightControls& controls);
    /// Moves the lever by the throttle. Past three quarters it creeps back unless the throttle is held.
    void ApplyStickyThrottle();
};

} // namespace Drovik::Kestova
