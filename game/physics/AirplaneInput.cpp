/*
 * Translates the pilot's controls into the values that the aeroplane's physics reads, then
 * integrates the throttle into a lever position that persists between frames.
 */
#include "game/physics/AirplaneInput.h"

#include "engine/async/Time.h"

namespace Drovik::Kestova {

float AirplaneInput::FlapsNormalized() const {
    // Two flap steps of three give 0.67; an aeroplane without flaps gives 0 instead of dividing by
    // zero.
    return maxFlaps == 0 ? 0 : Math::Clamp01(Flaps() / static_cast<float>(maxFlaps));
}

void AirplaneInput::Update(bool useInput, const Vehicles::FlightControls& controls) {
    if (useInput) {
        pitch = controls.Climb;
        roll = -controls.Turn;
        yaw = -controls.Yaw;
        throttle = controls.Throttle;
        brake = controls.Brake ? 1.f : 0.f;
        wheelsToggle = controls.GearToggled;
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not allow.
        flaps = std::clamp(flaps + controls.FlapSteps, 0, std::max(maxFlaps, 0));
        // Held until a physics step flips the engines: a frame may have none, or several.
        engineCutoff = engineCutoff || controls.EngineCutoff;
        lightToggle = controls.LightsToggled;
        cameraSwitch = controls.CameraSwitched;
    } else {
        // A pending engineCutoff is left alone here, so a press made just before input was lost
        // still reaches the physics step.
        throttle = brake = 0;
        wheelsToggle = lightToggle = cameraSwitch = false;
    }
    ApplyStickyThrottle();
}

void AirplaneInput::ApplyStickyThrottle() {
    constexpr float CreepFrom = 0.75f;
    const float dt = Engine::Time::DeltaTime();
    stickyThrottle = Math::Clamp01(stickyThrottle + throttle * throttleStepSize * dt);
    // Above the threshold, half throttle only balances the creep: it adds 0.05 a second and loses
    // 0.05. Less lets the lever sink, and full throttle loses nothing.
    if (stickyThrottle > CreepFrom)
        stickyThrottle -= (1 - throttle) * throttleStepSize * dt;
}

} // namespace Drovik::Kestova
