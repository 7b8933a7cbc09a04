#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/math/Curve.h"
#include "engine/scene/SceneObject.h"

namespace Drovik::Kestova {

/// A propeller's model, spun by its engine.
class AirplanePropeller final : public Engine::Component {
public:
    /// Both the idle spin, in degrees a second, and the most that one step turns it by.
    float minRotationRPM = 1100;

    void UpdatePropeller(float currentRPM);
};

/// Pushes the aeroplane along the engine part's nose. Switched off, its power fades through the power curve.
class AirplaneEngine final : public Engine::Component {
public:
    float maxForce = 200; ///< N at full throttle
    float maxRPM = 2550;
    float shutoffSpeed = 0.3f; ///< of the throttle lost a second while off
    Curve powerCurve = Curve::Linear({{0, 0}, {1, 1}});
    std::vector<Engine::Ref<AirplanePropeller>> propellers;
    Engine::Ref<Engine::AudioSource> idleSound, fullThrottleSound;
    float maxPitchShift = 1.2f;
    bool engineOff = true;
    bool starved = false; ///< its tank is dry: it runs down as if switched off

    bool IsRunning() const { return !engineOff && !starved; }

    float RPM() const { return currentRPM; }
    /// Flips `engineOff` when `cutoff` is set.
    void CheckCutoffSwitch(bool cutoff);
    /// In a physics step: the force for this step, in world space.
    Vector3 CalculateForce(float stickyThrottle, float throttle);

private:
    void Start() override;
    void UpdateAudio(float level, float throttle);

    float finalFullVolume = 0, finalFullPitch = 1;
    float currentRPM = 0;
    float lastThrottleValue = 0;
};

} // namespace Drovik::Kestova
