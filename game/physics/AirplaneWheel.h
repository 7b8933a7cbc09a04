#pragma once

#include "engine/physics/Rigidbody.h"
#include "game/physics/AirplaneControlSurface.h"

namespace Drovik::Kestova {

/// A wheel on a sprung leg that carries its body on the ground: a ray along the body's down from the top of the
/// leg, a spring and a damper, a tyre that holds against sliding sideways, brakes and a steering angle. Without
/// ground below, the leg hangs at full length. It acts in each physics step after the ones who set its torques.
class WheelCollider final : public Engine::Component {
public:
    float radius = 0.3f;                    ///< m
    float suspensionDistance = 0.12f;       ///< m of travel
    float spring = 35000;                   ///< N/m
    float damper = 4500;                    ///< N·s/m
    float grip = 1;                         ///< of the load, at most, sideways and under braking
    float sideStiffness = 6000;             ///< N for each m/s of sliding
    float motorTorque = 0, brakeTorque = 0; ///< N·m
    float steerAngle = 0;                   ///< degrees, positive to the right

    bool IsGrounded() const { return m_Grounded; }
    float Load() const { return m_Load; } ///< N
    /// Where the wheel's centre is and how it is turned, its spin included.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;

private:
    void OnCreate() override;
    void FixedUpdate() override;

    Engine::Ref<Engine::Rigidbody> m_Body;
    float m_Compression = 0; ///< m
    float m_Load = 0;
    float m_Spin = 0; ///< degrees
    bool m_Grounded = false;
};

/// One of an aeroplane's wheels, on the object of its wheel collider: it moves the wheel's model, brakes and steers,
/// and folds its gear leg away with the gear.
class AirplaneWheel final : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> wheelObject;
    Engine::Ref<AirplaneControlSurface> controlSurface; ///< the leg that folds
    bool canBrake = true;
    float brakeForce = 200; ///< N·m at full brake
    bool canSteer = false;
    float steerAngle = 20; ///< degrees
    float steerSmoothSpeed = 2;
    bool invertSteering = true;

    WheelCollider* Collider() const { return wheelCol.Get(); }
    void InitWheel();
    /// In a physics step, after the control surfaces.
    void UpdateWheel(const AirplaneInput& input, bool isOpen);

private:
    void OnCreate() override;

    Engine::Ref<WheelCollider> wheelCol;
    Vector3 worldPos;
    Quaternion worldRot;
    float finalBrakeForce = 0, finalSteerAngle = 0;
};

} // namespace Drovik::Kestova
