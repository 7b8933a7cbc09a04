/*
 * Drives a light's pulse and switches a group of lights. The light controller measures the time
 * since its pulse began and maps it through a curve to an intensity, while the manager flips its
 * whole list when the controller's input reports a toggle.
 */
#include "game/physics/AirplaneLights.h"

#include "engine/async/Time.h"
#include "game/physics/AirplaneController.h"

namespace Drovik::Kestova {
namespace {

/// What a pulse that takes no time at all is lengthened to: one of no length would have no shape.
constexpr float ShortestPulse = 0.1f; ///< seconds

} // namespace

void AirplaneLightController::Start() {
    if (!attachedLight)
        attachedLight = Object().Get<Engine::Light>();
    if (attachedLight)
        attachedLight->Intensity = maxIntensity;
    // Keeps the range in order, so that a minimum set above the maximum becomes a steady light at
    // the maximum.
    minIntensity = std::min(minIntensity, maxIntensity);
    // Written as a negation so that NaN is replaced too; PulseIntensity divides by this time.
    if (!(pulseTime > 0))
        pulseTime = ShortestPulse;
    lastTime = Engine::Time::Now();
}

float AirplaneLightController::PulseIntensity(float elapsed) const {
    const float share = pulseCurve.Evaluate(elapsed / pulseTime);
    // With intensities 0.2 and 1, a curve value of 0.5 gives 0.2 + 0.5 * 0.8 = 0.6. Curve values
    // outside 0..1 are held to the range.
    return minIntensity + Math::Clamp01(share) * (maxIntensity - minIntensity);
}

void AirplaneLightController::Update() {
    if (!attachedLight || !enablePulse)
        return;
    const double now = Engine::Time::Now();
    // Subtracting in double before narrowing keeps short intervals exact even when the clock has
    // run for long.
    const auto elapsed = static_cast<float>(now - lastTime);
    if (elapsed > pulseTime)
        lastTime = now;
    attachedLight->Intensity = PulseIntensity(elapsed);
}

void AirplaneLightManager::Start() {
    if (!controller)
        controller = Object().Get<AirplaneController>();
    // Applies the stored state at once, so that the lights match it before the first toggle.
    SetLightState(lightState);
}

void AirplaneLightManager::SetLightState(LightState state) {
    lightState = state;
    for (const auto& light : lights) {
        if (light)
            light->SetEnabled(state == LightState::ON);
    }
}

void AirplaneLightManager::Update() {
    if (controller && controller->input.lightToggle)
        SetLightState(lightState == LightState::ON ? LightState::OFF : LightState::ON);
}

} // namespace Drovik::Kestova
