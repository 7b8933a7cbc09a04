#pragma once

#include "game/physics/vehicles/DriveType.h"
#include "game/physics/vehicles/Engine.h"
#include "game/physics/vehicles/WheelPhysics.h"

namespace Drovik {

constexpr float KmhPerMps = 3.6f;

/// Where the wheels are, in the vehicle's own space.
struct VehicleFrame {
    float FrontPosition = 0; ///< the mean z of the front wheels
    float RearPosition = 0;
    float BaseHeight = 0; ///< the mean y of all
    float FrontWidth = 0; ///< the mean distance of the front wheels from the middle
    float RearWidth = 0;
    float MiddlePoint = 0; ///< the mean z of all; from here on a wheel is a front one

    /// 0 is the rear axle and 1 the front one.
    float PositionAt(float share) const { return Math::Lerp(RearPosition, FrontPosition, share); }
};

/// The physics of a wheeled vehicle, beside its rigid body: inputs, steering, drivetrain, air and sleep. Speeds are in
/// km/h, and a balance is 0 for all at the rear to 1 for all at the front. `WheeledVehiclePhysicsSystem` steps it.
class WheeledVehiclePhysics final : public Engine::Component {
public:
    // Inputs

    float SteerInput = 0;    ///< -1 left to 1 right
    float ThrottleInput = 0; ///< negative in reverse
    float BrakeInput = 0;
    float HandBrakeInput = 0;
    void ReleaseInputs() { SteerInput = ThrottleInput = BrakeInput = HandBrakeInput = 0; }

    // Settings

    float MaxSpeedForward = 180;
    float MaxSpeedReverse = 50;
    float TireFriction = 2.5f;
    float TireFrictionBalance = 0.5f;
    float CorneringStiffness = 0;
    float RollingResistance = 0.05f;
    float AntiRoll = 0.4f; ///< the share of a wheel's force distance by which its tyre's forces are raised
    float HandlingBias = 0.5f;
    float MaxSteerAngle = 35;
    bool SteeringLimit = true; ///< less lock at speed
    float SteeringLimitRatio = 0.65f;
    bool SteeringAssist = false; ///< steers into a slide
    float SteeringAssistRatio = 0.5f;
    float AeroDrag = 0.2f;
    float AeroDownforce = 1.5f;
    float AeroBalance = 0.45f;
    float DriveBalance = 0.5f;
    float BrakeBalance = 0.5f;
    float MaxBrakeForce = 3000; ///< N·m at a wheel
    float MaxHandBrakeForce = 5000;
    bool TractionControl = false;
    bool BrakeAssist = true;
    float DefaultGroundGrip = 1; ///< where the ground has no material
    float DefaultGroundDrag = 0;
    bool UseForce = true; ///< off while the network moves the vehicle
    bool AllowedSleep = true;
    /// These sleep and wake with it.
    std::vector<Engine::Ref<Engine::Rigidbody>> AttachedRigidbodies;

    // Hooks

    Engine::Event<> OnCacheData;
    /// Called with the step's length at the end of the vehicle's job, on a worker. Its owner takes it out before it
    /// goes; a vehicle without any pays nothing.
    void AddJobHook(const void* owner, std::function<void(float)> hook);
    void RemoveJobHooks(const void* owner);
    /// Only while it is awake.
    Engine::Event<> OnUpdateMainThread;

    // Set-up, in this order

    /// Takes the wheels below its object, of which there must be one at least.
    void Setup(bool useEngine);
    /// Of the engine, if there is one.
    void SetInertia(float inertia);
    /// `length` is a share of the way from the rear axle to the front one; `height` is above the wheels.
    void SetCenterOfMass(float length, float height);
    /// Also shares it among the wheels; those nearer the centre of mass carry more.
    void SetMass(float mass);
    void SetMaxSpeed(float speed);
    void SetupGears(int gears);
    void SetDriveType(DriveType type);
    void SetTraction(float multiplier) { CorneringStiffness = m_Mass * 50 * multiplier; }
    /// Of the body, as a box of that size.
    void SetInertia(const Vector3& dimensions);
    void UpdateWheelsForceDistance();

    /// A wheel's part of `value`; the front and rear parts add up to twice the value.
    static float GetBalancedValue(float value, float bias, float positionRatio);
    /// The favoured end gets all of `value`, and the other less.
    static float GetRampBalancedValue(float value, float bias, float positionRatio);

    // State

    /// Along its nose, signed.
    float Speed() const { return m_Speed; }
    float SteerAngle() const { return m_SteerAngle; }
    bool IsSleeping() const { return !m_IsAwake; }
    bool IsGrounded() const { return std::ranges::all_of(m_Wheels, &WheelPhysics::IsGrounded); }
    bool IsGasPressing() const;
    const std::vector<WheelPhysics*>& Wheels() const { return m_Wheels; }
    const std::vector<WheelPhysics*>& DriveWheels() const { return m_DriveWheels; }
    const Drovik::VehicleFrame& VehicleFrame() const { return m_Frame; }
    /// Null without an engine.
    Drivetrain::Engine* Engine() const { return m_Chain ? &m_Chain->Engine : nullptr; }
    Drivetrain::Transmission* Transmission() const { return m_Chain ? &m_Chain->Transmission : nullptr; }

    // The stages of a step

    void CacheData();
    /// As of `CacheData`.
    Vector3 PointVelocity(const Vector3& point) const;
    /// On a worker: touches only this vehicle and its wheels.
    void UpdatePhysicsJob(float deltaTime, float gravity);
    /// In the job: decides whether the wheel drives or brakes, and runs its tyre.
    void ComputeTireForces(WheelPhysics& wheel, float torque, float inertia, float deltaTime) const;
    void UpdatePhysicsMainThread(double time);

private:
    friend class WheelPhysics;

    struct Chain {
        explicit Chain(WheeledVehiclePhysics& physics) : Transmission(physics) {}

        Drivetrain::Transmission Transmission;
        Drivetrain::Clutch Clutch{Transmission};
        Drivetrain::Engine Engine{Clutch};
    };

    void OnEnable() override;
    void OnDisable() override;
    void Forget(WheelPhysics& wheel);
    void MeasureFrame();

    void UpdateSpeed();
    void UpdateSteering();
    void DecidePedals(const WheelPhysics& wheel, float torque, TireDemand& demand) const;
    float ComputeDriveForce(float demanded, float maxForce) const;
    void AddAerodynamics(ForceSum& forces) const;
    bool IsBusy() const;
    void UpdateSleep(double time);

    Engine::Ref<Engine::Rigidbody> m_Rigidbody;
    std::vector<WheelPhysics*> m_Wheels; ///< a wheel that is destroyed takes itself out
    std::vector<WheelPhysics*> m_DriveWheels;
    std::unique_ptr<Chain> m_Chain;
    std::vector<std::pair<const void*, std::function<void(float)>>> m_JobHooks;
    Drovik::VehicleFrame m_Frame;
    float m_Mass = 0;
    Vector3 m_CenterOfMass;

    TransformCache m_TransformCache;
    Vector3 m_WorldCenterOfMass;
    Vector3 m_Velocity;
    Vector3 m_AngularVelocity;
    float m_Speed = 0;
    float m_SpeedAngle = 0; ///< between its nose and where it goes; positive to the right
    float m_SteerAngle = 0;
    double m_LastActiveTime = 0;
    bool m_IsAwake = true;
};

} // namespace Drovik
