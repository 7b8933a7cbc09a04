#include "game/physics/HelicopterPhysics.h"

#include "engine/math/Smoothing.h"
#include "game/vehicles/controllers/FlightControls.h"

namespace Drovik {
namespace {

constexpr float LiftTolerance = 10;      ///< N; closer than this to its target, the lift is left as it is
constexpr float HoldInput = 0.1f;        ///< below it the collective holds, above it climbs
constexpr float FastFall = -1;           ///< m/s; falling faster, the lift holds the whole weight
constexpr float IdleRotor = 0.6f;        ///< the rotor's speed on the ground, and the share of the weight it lifts
constexpr float TakeOffShare = 0.55f;    ///< of the weight, that the lift must pass before the rotor spins up
constexpr float ForwardDamping = 0.33f;  ///< of mass × speed, as a force
constexpr float SidewaysDamping = 0.25f; ///< ditto

/// The vertical part of a direction, 0 for one without a length.
float Rise(const Vector3& direction) {
    return Math::Length(direction) < 1e-5f ? 0 : Math::Normalize(direction).y;
}

} // namespace

void PartControllers::RotatePropellers(float multiplier) {
    for (const Propellers& propeller : propellers) {
        if (Engine::SceneObject* object = propeller.propellerObject.Get()) {
            const float angle = propeller.rotationSpeed * multiplier * Engine::Time::DeltaTime();
            object->SetLocalRotation(object->LocalRotation() * Math::AngleAxis(angle, propeller.rotationAxis));
        }
    }
}

void HelicopterPhysics::Start() {
    helicopter = Object().Get<Engine::Rigidbody>();
    controller = Object().GetOrAdd<PartControllers>();
    if (liftApplyPoint)
        helicopter->SetCenterOfMass(liftApplyPoint->LocalPosition());
    UpdateLift();
    m_Started = true;
}

void HelicopterPhysics::UpdateLift() {
    const float weight = -helicopter->Mass() * Engine::Physics::Gravity.y;
    weightLift = weight;
    excessLift = AdditionalLiftThrust + weight;
    lessLift = weight - AdditionalLiftThrust;
}

void HelicopterPhysics::Update() {
    BaseVehicle::Update();
    ReadInputs();
}

void HelicopterPhysics::ReadInputs() {
    const auto controls = Vehicles::FlightControls::Read(*this);
    liftInput = controls.Climb;
    yawInput = controls.Turn;
    pitchInput = controls.Pitch;
    rollInput = -controls.Roll;
}

void HelicopterPhysics::FixedUpdate() {
    BaseVehicle::FixedUpdate();
    if (!m_Started || !helicopter)
        return;
    OnSuraceCheck();
    CalculateLift();
    ApplyForces();
    ApplyRotation();
}

void HelicopterPhysics::OnSuraceCheck() {
    // Its own skids and body stand below its origin too.
    const Engine::QueryFilter others{
        .Skip = [this](const Engine::Collider& collider) { return collider.Object().IsBelow(Object()); }};
    onSurface = Engine::Physics::Raycast(Object().Position(), -Math::Up, Bounds.Size().y, others).has_value();
}

void HelicopterPhysics::CalculateLift() {
    const float dt = Engine::Time::DeltaTime();
    const auto approach = [&](float rotorTarget, float liftTarget, float time) {
        rotorSpeed = Math::SmoothDamp(rotorSpeed, rotorTarget, reference2, time, dt);
        currentLift = Math::SmoothDamp(currentLift, liftTarget, reference1, time, dt);
    };
    const auto liftTowards = [&](float target, float time) {
        currentLift = Math::SmoothDamp(currentLift, target, reference1, time, dt);
    };

    if (!m_EngineState) {
        approach(0, 0, takeOffTime * IdleRotor);
    } else if (onSurface && liftInput > 0 && currentLift > weightLift * TakeOffShare) {
        approach(1, excessLift, acceleratingTime * 3);
    } else if (onSurface) {
        approach(IdleRotor, weightLift * IdleRotor, takeOffTime * IdleRotor);
    } else {
        rotorSpeed = 1;
        if (liftInput > HoldInput && std::abs(excessLift - currentLift) > LiftTolerance) {
            liftTowards(excessLift, acceleratingTime);
        } else if (liftInput >= 0 && liftInput < HoldInput && std::abs(currentLift - weightLift) > LiftTolerance) {
            // Settles into a slow descent, or holds the weight when it falls faster than that.
            const float target = helicopter->Velocity().y > FastFall ? weightLift * 0.9f : weightLift;
            liftTowards(target, std::abs(decelerationTime * (target - currentLift) / AdditionalLiftThrust));
        } else if (liftInput < 0 && std::abs(lessLift - currentLift) > LiftTolerance) {
            liftTowards(lessLift, decelerationTime);
        }
    }

    if (controller)
        controller->RotatePropellers(rotorSpeed);
    if (Sound) {
        Sound->Pitch = rotorSpeed * 0.85f + currentLift * 0.3f / excessLift;
        Sound->Volume = rotorSpeed;
    }
}

void HelicopterPhysics::ApplyForces() {
    Engine::Rigidbody& body = *helicopter;
    const Engine::SceneObject& point = liftApplyPoint ? *liftApplyPoint : Object();
    const Vector3 velocity = body.Velocity();
    body.AddForceAtPosition(point.Up() * currentLift, point.Position());

    float ahead = 0;
    if (stabilizeHelicopter) {
        if (std::abs(velocity.x) > 1 || std::abs(velocity.z) > 1)
            ahead = Math::Dot(velocity, point.Forward()) * body.Mass() * ForwardDamping;
    } else if (AdditionalForwardThrust > 0) {
        // Lowering the nose drives it forward.
        const Vector3 forward = point.Forward();
        const float k = -AdditionalForwardThrust * forward.y;
        body.AddForceAtPosition(Vector3(forward.x, upThrustFactor * forward.y, forward.z) * k, point.Position());
    }
    const float aside = Math::Dot(velocity, point.Right()) * body.Mass() * SidewaysDamping;
    if (ahead != 0 || aside != 0)
        body.AddForce(Object().TransformDirection({-aside, 0, -ahead}));
}

void HelicopterPhysics::ApplyRotation() {
    const float roll = rotationMultiplier * rollAngle * rollInput;
    const float pitch = pitchMultiplier * pitchAngle * pitchInput;
    // Levelling acts whenever it is tilted: a helicopter tilted about one axis alone levels too.
    const float levelRoll = roll - Rise(Object().Right()) * rotationMultiplier * AutomaticStablizingAngle;
    const float levelPitch = pitch + Rise(Object().Forward()) * pitchMultiplier * AutomaticStablizingAngle;
    const float yaw = yawAngle * rotationMultiplier * yawInput - roll / yawWhenRollAngle;
    helicopter->AddTorque(Object().TransformDirection({levelPitch, yaw, levelRoll}));
}

} // namespace Drovik
