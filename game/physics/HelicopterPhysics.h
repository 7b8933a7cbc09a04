#pragma once

#include "engine/audio/AudioSource.h"
#include "game/vehicles/BaseVehicle.h"

namespace Drovik {

/// Spins the rotors of a helicopter's model.
class PartControllers final : public Engine::Component {
public:
    struct Propellers {
        Engine::Ref<Engine::SceneObject> propellerObject; ///< none if the model lacks that rotor
        Vector3 rotationAxis{0, 1, 0};                    ///< in the rotor's own space
        float rotationSpeed = 0;                          ///< degrees a second at full rotor speed
    };

    std::vector<Propellers> propellers;

    /// Turns each rotor for one step, at `multiplier` (0..1) of its full speed.
    void RotatePropellers(float multiplier);
};

/// The flight model of helicopters: a smoothed rotor lift, torques from the stick, levelling by itself and damped
/// sideways drift. Forces act in the physics step; the inputs are set each frame. Main thread only.
class HelicopterPhysics : public Vehicles::BaseVehicle {
public:
    float AdditionalLiftThrust = 10000; ///< N beyond the weight at full climb
    float AdditionalForwardThrust = 250;
    float takeOffTime = 5; ///< seconds; smoothing on the ground and with the engine off
    float upThrustFactor = 1;
    float acceleratingTime = 5; ///< seconds of smoothing while climbing
    float decelerationTime = 1; ///< while descending
    /// Where lift and thrust act, and along which axes; also the centre of mass.
    Engine::Ref<Engine::SceneObject> liftApplyPoint;
    float yawAngle = 50, pitchAngle = 30, rollAngle = 30;
    float yawWhenRollAngle = 1; ///< divides the share of roll that turns it, as in a banked turn
    float rotationMultiplier = 250, pitchMultiplier = 500;
    float AutomaticStablizingAngle = 100; ///< how hard it levels itself
    Engine::Ref<Engine::AudioSource> Sound;

    // The inputs, each in -1..1
    float liftInput = 0, yawInput = 0, pitchInput = 0;
    float rollInput = 0; ///< positive rolls to the left
    /// Damps forward drift in place of the forward thrust.
    bool stabilizeHelicopter = false;

    float CurrentLift() const { return currentLift; } ///< N
    float RotorSpeed() const { return rotorSpeed; }   ///< 0..1
    bool OnSurface() const { return onSurface; }
    bool IsStarted() const { return m_Started; }

protected:
    void Update() override;
    void FixedUpdate() override;
    /// A kind that extends it calls it last.
    void Start() override;

    /// The local driver's controls, or rest for anyone else's helicopter.
    virtual void ReadInputs();
    /// The lift targets follow the mass and the thrust.
    void UpdateLift();

    bool m_EngineState = false;

private:
    void OnSuraceCheck();
    void CalculateLift();
    void ApplyForces();
    void ApplyRotation();

    bool m_Started = false;
    Engine::Ref<Engine::Rigidbody> helicopter;
    Engine::Ref<PartControllers> controller;
    float currentLift = 0;
    float weightLift = 0, excessLift = 0, lessLift = 0; ///< N
    float reference1 = 0, reference2 = 0;               ///< the smoothers' rates of lift and rotor speed
    bool onSurface = false;
    float rotorSpeed = 0;
};

} // namespace Drovik
