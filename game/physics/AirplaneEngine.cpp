/*
 * Turns the throttle into thrust, propeller spin and sound. CalculateForce moves a smoothed
 * throttle on by one time step, derives one power level from it and feeds that level to the audio,
 * the RPM, the propellers and the returned force. As it advances this state, a second call in the
 * same step would speed up the response.
 */
#include "game/physics/AirplaneEngine.h"

#include "engine/async/Time.h"

namespace Drovik::Kestova {

void AirplanePropeller::UpdatePropeller(float currentRPM) {
    // RPM times 6 is degrees a second: 2550 RPM in a 0.02 s step gives (15300 + 1100) * 0.02 = 328
    // degrees.
    const float angle =
        Math::Clamp((currentRPM * 360 / 60 + minRotationRPM) * Engine::Time::DeltaTime(), 0, minRotationRPM);
    Object().SetLocalRotation(Object().LocalRotation() * Math::AngleAxis(angle, Math::Up));
}

void AirplaneEngine::Start() {
    constexpr float QuietFullThrottle = 0.1f;
    for (const auto& sound : {idleSound, fullThrottleSound}) {
        if (sound) {
            sound->Loop = true;
            sound->Play();
        }
    }
    if (fullThrottleSound)
        fullThrottleSound->Volume = QuietFullThrottle;
}

void AirplaneEngine::CheckCutoffSwitch(bool cutoff) {
    if (cutoff)
        engineOff = !engineOff;
}

Vector3 AirplaneEngine::CalculateForce(float stickyThrottle, float throttle) {
    const float dt = Engine::Time::DeltaTime();
    float level = 0;
    if (!IsRunning()) {
        // At the default 0.3 a second, a full throttle value takes about 3.3 s to reach zero.
        lastThrottleValue = Math::Clamp01(lastThrottleValue - dt * shutoffSpeed);
        level = powerCurve.Evaluate(lastThrottleValue);
    } else {
        const float target = powerCurve.Evaluate(Math::Clamp01(stickyThrottle));
        // Closes a share dt of the gap, 2% in a 0.02 s step, so power lags behind the lever. The
        // clamp prevents overshoot in a step longer than a second.
        lastThrottleValue += (target - lastThrottleValue) * Math::Clamp01(dt);
        level = lastThrottleValue;
    }
    UpdateAudio(level, throttle);

    currentRPM = level * maxRPM;
    for (const auto& propeller : propellers) {
        if (propeller)
            propeller->UpdatePropeller(currentRPM);
    }
    return Object().Forward() * level * maxForce;
}

void AirplaneEngine::UpdateAudio(float level, float throttle) {
    constexpr float Response = 5; ///< a second
    if (!fullThrottleSound)
        return;
    const float lever = std::max(0.f, std::min(throttle, 1.f)), power = std::max(0.f, std::min(level, 1.f));
    // Lever and power both at 1 give 0.7 + 0.1 + 0.2 = 1.
    finalFullVolume = !IsRunning() ? 0 : (level < 0 ? 0.1f : power * 0.7f + 0.1f) + lever * 0.2f;
    finalFullPitch = lever * maxPitchShift * 0.2f + power * (maxPitchShift * 0.8f - 1) + 1;

    const float share = Math::Clamp01(Engine::Time::DeltaTime() * Response);
    fullThrottleSound->Volume = Math::Lerp(fullThrottleSound->Volume, finalFullVolume, share);
    fullThrottleSound->Pitch = Math::Lerp(fullThrottleSound->Pitch, finalFullPitch, share);
}

} // namespace Drovik::Kestova
