#pragma once

#include "engine/math/Curve.h"
#include "engine/render/Light.h"

namespace Drovik::Kestova {

class AirplaneController;

/// One of an aeroplane's lights. A pulsing one runs its curve once every `pulseTime` between its two intensities, as a
/// beacon or a strobe does; a steady one shines at `maxIntensity`.
class AirplaneLightController final : public Engine::Component {
public:
    bool enablePulse = false;
    Curve pulseCurve = Curve::Linear({{0, 1}, {1, 1}}); ///< over the share of a pulse, 0..1
    float pulseTime = 1;                                ///< seconds
    float minIntensity = 0, maxIntensity = 1;
    Engine::Ref<Engine::Light> attachedLight;

    /// Where the pulse stands `elapsed` seconds into it: the intensity.
    float PulseIntensity(float elapsed) const;

private:
    void Start() override;
    void Update() override;

    double lastTime = 0; ///< when this pulse began
};

/// Switches all of an aeroplane's lights together, when its pilot works the light switch.
class AirplaneLightManager final : public Engine::Component {
public:
    enum class LightState { ON = 0, OFF = 1 };

    /// Whose `input` it follows: the pilot of the one on its object, unless set before it starts.
    Engine::Ref<AirplaneController> controller;
    std::vector<Engine::Ref<Engine::Light>> lights;

    LightState State() const { return lightState; }
    void SetLightState(LightState state);

private:
    void Start() override;
    void Update() override;

    LightState lightState = LightState::OFF;
};

} // namespace Drovik::Kestova
