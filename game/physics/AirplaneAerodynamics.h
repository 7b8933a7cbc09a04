#pragma once

#include "engine/math/Curve.h"
#include "engine/physics/Rigidbody.h"
#include "game/physics/AirplaneInput.h"

namespace Drovik::Kestova {

/// An arcade flight model: lift that grows with speed along the nose, drag, torques from the controls that the speed
/// makes effective, a bank that turns, a velocity pulled towards the nose, and a cushion of lift near the ground.
/// Speeds in m/s unless they say mph.
class AirplaneAerodynamics final : public Engine::Component {
public:
    static constexpr float metersToMiles = 2.23694f; ///< mph in a m/s
    static constexpr float milesToKnots = 0.868976f;

    float maxMPH = 120;
    float maxLiftPower = 500;      ///< N
    Curve liftCurve = EaseInOut(); ///< over the share of the top speed
    float flapLiftPower = 100;
    float dragFactor = 0.01f;
    float flapDragFactor = 0.005f;
    float pitchSpeed = 1000, rollSpeed = 1000, yawSpeed = 1000; ///< N·m at full effect
    Curve controlSurfaceEfficiency = EaseInOut();
    float rBodyLerpSpeed = 0.03f;
    bool groundEffectEnabled = true;
    float groundEffectDistance = 3; ///< m
    float groundEffectLiftForce = 100;
    float groundEffectMaxSpeed = 15;
    float startDrag = 0.25f, startAngularDrag = 0.1f;

    float MPH() const { return mph; }
    float Knots() const { return mph * milesToKnots; }
    float Speed() const { return speed; }
    float AngleOfAttack() const { return angleOfAttack; }
    float PitchAngle() const { return pitchAngle; } ///< degrees
    float RollAngle() const { return rollAngle; }   ///< degrees, positive with the right wing low

    void InitAero(Engine::Rigidbody& rb, const AirplaneInput& currentInput);
    /// In a physics step.
    void UpdateAero();

    static Curve EaseInOut() { return Curve({{0, 0, 0, 0}, {1, 1, 0, 0}}); }

private:
    void CalculateSpeed();
    void CalculateLift();
    void CalculateDrag();
    void HandlePitch();
    void HandleRoll();
    void HandleYaw();
    void HandleBanking();
    void HandleRigidbodyTransform();
    void HandleGroundEffect();

    float speed = 0;
    Engine::Ref<Engine::Rigidbody> rBody;
    const AirplaneInput* input = nullptr;
    float mph = 0, maxMetersPerSecond = 0, normalizedMPH = 0;
    float angleOfAttack = 0, pitchAngle = 0, rollAngle = 0;
    float csEfficiencyValue = 0;
};

} // namespace Drovik::Kestova
