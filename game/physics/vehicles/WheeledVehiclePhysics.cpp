/*
 * Runs one vehicle's step in three parts. CacheData copies the pose and velocities from the scene
 * and the rigidbody; it must come before the wheels' CacheHit, which asks PointVelocity.
 * UpdatePhysicsJob computes steering, suspension and tyres from those copies, with the tyres run
 * either here or, if there is a drivetrain, through it. UpdatePhysicsMainThread then settles
 * sleep, changes gear and applies the summed forces. Without wheels, each of the three returns at
 * once.
 */
#include "game/physics/vehicles/WheeledVehiclePhysics.h"

namespace Drovik {

float WheeledVehiclePhysics::GetBalancedValue(float value, float bias, float positionRatio) {
    // Shifts a value between the axles while their mean stays the same: a bias of 0.6 gives 1.2
    // times the value at the front and 0.8 at the rear, and 0.5 gives both the plain value.
    return Math::LerpUnclamped(1 - bias, bias, positionRatio) * value * 2;
}

float WheeledVehiclePhysics::GetRampBalancedValue(float value, float bias, float positionRatio) {
    // Only ever takes away from an axle for a bias between 0 and 1: 0.6 leaves the front the full
    // value and the rear 0.8 of it, and 1 leaves the rear nothing.
    return Math::LerpUnclamped(Math::Clamp01(2 * (1 - bias)), Math::Clamp01(2 * bias), positionRatio) * value;
}

bool WheeledVehiclePhysics::IsGasPressing() const {
    return m_Chain && !m_Chain->Transmission.IsGearChanging() && std::abs(ThrottleInput) > 0.1f;
}

void WheeledVehiclePhysics::CacheData() {
    if (m_Wheels.empty())
        return;
    const Engine::SceneObject& object = Object();
    m_TransformCache = TransformCache(object);
    const Vector3 scale = object.Scale();
    for (WheelPhysics* wheel : m_Wheels)
        wheel->CacheTransforms(object, m_TransformCache, scale);
    m_WorldCenterOfMass = m_Rigidbody->WorldCenterOfMass();
    m_Velocity = m_Rigidbody->Velocity();
    m_AngularVelocity = m_Rigidbody->AngularVelocity();
    OnCacheData.Raise();
}

Vector3 WheeledVehiclePhysics::PointVelocity(const Vector3& point) const {
    return m_Velocity + Math::Cross(m_AngularVelocity, point - m_WorldCenterOfMass);
}

void WheeledVehiclePhysics::UpdatePhysicsJob(float deltaTime, float gravity) {
    if (m_Wheels.empty())
        return;
    ThrottleInput = Math::Clamp(ThrottleInput, -1, 1);
    BrakeInput = Math::Clamp01(BrakeInput);
    HandBrakeInput = Math::Clamp01(HandBrakeInput);
    // Averages the wheels' velocities from the step before, as theirs are renewed only in the loop
    // below.
    UpdateSpeed();
    UpdateSteering();

    for (WheelPhysics* wheel : m_Wheels) {
        wheel->UpdatePhysicsJob(deltaTime, gravity);
        wheel->UpdateSteering(m_SteerAngle);
        // Needs this wheel's new load and steering angle, hence the place after both updates. With
        // a drivetrain the tyres wait until the loop has updated every wheel, because the
        // transmission runs them all together.
        if (!m_Chain)
            ComputeTireForces(*wheel, 0, wheel->BaseInertia(), deltaTime);
    }
    if (m_Chain)
        m_Chain->Engine.Update(deltaTime, ThrottleInput);

    const float restingLoad = m_Mass * std::abs(gravity) / static_cast<float>(m_Wheels.size());
    for (WheelPhysics* wheel : m_Wheels) {
        const Tire& tire = wheel->Tire();
        // 1 means an even share of the weight. For 1200 kg on four wheels at 9.81 that is 2943 N;
        // without gravity the ratio is set to 0 to avoid dividing by it.
        wheel->DownforceRatio = restingLoad > 0 ? wheel->Hit().Force / restingLoad : 0;
        wheel->CombinedTireSlip = Math::Length(Vector2(tire.Slip.x * std::sin(tire.SlipAngle), tire.Slip.y)) *
                                  Math::Clamp01(wheel->DownforceRatio);
    }
    // Last, so that the hooks see this step's tyre results.
    for (const auto& [owner, hook] : m_JobHooks)
        hook(deltaTime);
}

void WheeledVehiclePhysics::AddJobHook(const void* owner, std::function<void(float)> hook) {
    m_JobHooks.emplace_back(owner, std::move(hook));
}

void WheeledVehiclePhysics::RemoveJobHooks(const void* owner) {
    std::erase_if(m_JobHooks, [owner](const auto& hook) { return hook.first == owner; });
}

void WheeledVehiclePhysics::UpdateSpeed() {
    Vector3 velocity;
    for (const WheelPhysics* wheel : m_Wheels)
        velocity += wheel->Velocity();
    velocity /= static_cast<float>(m_Wheels.size());
    m_Speed = Math::Dot(velocity, m_TransformCache.Forward) * KmhPerMps;
    // Positive when the vehicle drifts to its right, and near 180 degrees either way in reverse.
    m_SpeedAngle =
        Math::Angle(velocity, m_TransformCache.Forward) * Math::Sign(Math::Dot(velocity, m_TransformCache.Right));
}

void WheeledVehiclePhysics::UpdateSteering() {
    const float underWay = Math::InverseLerp(0.5f, 10, m_Speed);
    const float slide = std::abs(m_SpeedAngle);
    float angle = MaxSteerAngle * SteerInput;
    if (SteeringLimit) {
        // At a standstill the quotient is +infinity, which allows full lock; in reverse it is -infinity, and the
        // slide angle, near 180 then, allows it.
        const float gripLimit =
            std::asin(Math::Clamp01(10 / (underWay * m_Speed * SteeringLimitRatio))) * Math::Rad2Deg;
        // The slide angle raises the limit so that the driver can steer fully into a slide. At 40
        // km/h with a ratio of 1 the grip allows asin(10 / 40), about 14.5 degrees; a slide of 20
        // degrees widens that to 20, if MaxSteerAngle permits.
        const float limit = std::fmin(MaxSteerAngle, std::fmax(gripLimit, slide));
        angle = Math::Clamp(angle, -limit, limit);
    }
    // Added after the limit, so only the final clamp bounds it. It does nothing up to 2 degrees of
    // slide and blends in fully by 3, which keeps small drift angles from moving the wheels.
    if (SteeringAssist)
        angle += underWay * m_SpeedAngle * SteeringAssistRatio * Math::Clamp01(slide - 2);
    m_SteerAngle = Math::Clamp(angle, -MaxSteerAngle, MaxSteerAngle);
}

void WheeledVehiclePhysics::ComputeTireForces(WheelPhysics& wheel, float torque, float inertia, float deltaTime) const {
    TireDemand demand{
        .Inertia = inertia,
        .Friction = wheel.IsGrounded() ? GetBalancedValue(TireFriction, TireFrictionBalance, wheel.PositionRatio) : 0,
        .Grip = DefaultGroundGrip,
        .Drag = DefaultGroundDrag,
        .CorneringStiffness = CorneringStiffness,
        .RollingResistance = RollingResistance,
        .TractionControl = TractionControl,
        .BrakeAssist = BrakeAssist};
    DecidePedals(wheel, torque, demand);
    wheel.UpdateTireForces(demand, deltaTime);
    // Comes after the tyre has run, because the application point depends on the sign of its new
    // slip.
    if (wheel.IsGrounded())
        wheel.ComputeSidewaysForceAppPoint(AntiRoll, HandlingBias, m_Frame.FrontPosition - m_Frame.RearPosition);
}

void WheeledVehiclePhysics::DecidePedals(const WheelPhysics& wheel, float torque, TireDemand& demand) const {
    // A vehicle without an engine has no pedals, and only its rolling resistance brakes it.
    const float throttle = m_Chain && wheel.CanDrive ? std::abs(ThrottleInput) : 0;
    const float handBrake = m_Chain && wheel.CanHandBrake ? HandBrakeInput : 0;
    const float brake = std::max(m_Chain && wheel.CanBrake ? BrakeInput : 0, handBrake);
    // Runs from 1 at full throttle to -1 at full brake, and rests at minus the rolling resistance.
    // With a resistance of 0.02, half throttle gives 0.51 - 0.02 = 0.49, and a full brake gives
    // -0.02 - 0.98 = -1.
    const float net = throttle * (1 + RollingResistance) - RollingResistance - brake * (1 - RollingResistance);

    const bool pulling = m_Chain && ThrottleInput > 0 && m_Chain->Transmission.GearRatio() >= 0;
    if (net >= 0 || pulling) {
        const float share = GetRampBalancedValue(torque, DriveBalance, wheel.PositionRatio);
        demand.FinalInput = std::max(0.f, net);
        demand.Torque = ComputeDriveForce(share * demand.FinalInput, std::abs(share));
    } else {
        demand.FinalInput = -net;
        demand.IsBraking = true;
        demand.IsHandBraking = handBrake > BrakeInput;
        demand.Torque = GetRampBalancedValue(demand.IsHandBraking ? MaxHandBrakeForce : MaxBrakeForce * -net,
                                             BrakeBalance, wheel.PositionRatio);
    }
}

float WheeledVehiclePhysics::ComputeDriveForce(float demanded, float maxForce) const {
    // Torque against the throttle's direction passes through without a limit.
    if (ThrottleInput * demanded < 0)
        return demanded;
    const float top = m_Speed < 0 ? MaxSpeedReverse : MaxSpeedForward;
    if (std::abs(m_Speed) < top)
        return Math::Clamp(demanded, -maxForce, maxForce);

    // Zero exactly at top speed, then a growing push back: at 110 with a top of 100 it is -0.1 of
    // maxForce, and from twice the top speed it is all of it. In reverse the sign turns, so it
    // pushes forward. Only a demand that slows the vehicle is added to it.
    const float limiter = Math::Sign(m_Speed) * std::fmax(1 - std::abs(m_Speed) / top, -1.f) * maxForce;
    return demanded * m_Speed < 0 ? Math::Clamp(limiter + demanded, -maxForce, maxForce) : limiter;
}

void WheeledVehiclePhysics::UpdatePhysicsMainThread(double time) {
    if (m_Wheels.empty())
        return;
    // Decided before any force is applied, since a force would wake a body that was just put to
    // sleep.
    UpdateSleep(time);
    if (m_Chain) {
        // Runs during sleep too: a pedal that takes the gearbox out of neutral makes IsBusy true
        // in the next step, which wakes the vehicle.
        m_Chain->Transmission.GearBox();
        m_Chain->Engine.RaiseEvents();
    }
    if (!m_IsAwake)
        return;

    ForceSum forces{m_WorldCenterOfMass};
    for (const WheelPhysics* wheel : m_Wheels)
        wheel->ApplyForces(forces);
    if (UseForce) {
        AddAerodynamics(forces);
        m_Rigidbody->AddForce(forces.Force);
        m_Rigidbody->AddTorque(forces.Torque);
    }
    OnUpdateMainThread.Raise();
}

void WheeledVehiclePhysics::AddAerodynamics(ForceSum& forces) const {
    const Vector3 local{0, m_CenterOfMass.y, m_Frame.PositionAt(AeroBalance)};
    const Vector3 point = m_TransformCache.Position + m_TransformCache.Rotation * local;
    // Keeps the direction while the length becomes the square of the speed: 20 m/s gives 400.
    const Vector3 wind = m_Velocity * Math::Length(m_Velocity);
    forces.Add(-wind * AeroDrag, point);
    if (std::ranges::any_of(m_Wheels, &WheelPhysics::IsGrounded))
        forces.Add(m_TransformCache.Up * (-Math::Dot(wind, m_TransformCache.Forward) * AeroDownforce), point);
}

bool WheeledVehiclePhysics::IsBusy() const {
    if (!m_Chain || m_Chain->Transmission.Gear() != 0)
        return true;
    return std::ranges::any_of(m_Wheels, [](const WheelPhysics* wheel) {
        const Tire& tire = wheel->Tire();
        // Compares what would hold the contact point still with what the tyre delivers. A gap
        // above 0.1 N on either axis means that the vehicle isn't held yet.
        const Vector2 unheld = glm::abs(tire.RigForce() - tire.Force);
        return std::max(unheld.x, unheld.y) > 0.1f || Math::Length(tire.Velocity) > 0.2f;
    });
}

void WheeledVehiclePhysics::UpdateSleep(double time) {
    constexpr double QuietTime = 1;
    // The body is awake although this vehicle was put to sleep, so something else woke it, and the
    // quiet time starts anew.
    const bool wokenFromOutside = !m_IsAwake && !m_Rigidbody->IsSleeping();
    // Time spent frozen isn't quiet time, or it would fall asleep in mid-bounce as soon as it is let go.
    if (wokenFromOutside || m_Rigidbody->IsKinematic() || IsBusy())
        m_LastActiveTime = time;

    const bool awake = !AllowedSleep || time - m_LastActiveTime < QuietTime;
    // Gravity, waking and sleeping are touched only when the state changes, not in each step.
    if (std::exchange(m_IsAwake, awake) == awake)
        return;
    m_Rigidbody->SetUseGravity(awake && UseForce);
    const auto change = awake ? &Engine::Rigidbody::WakeUp : &Engine::Rigidbody::Sleep;
    (*m_Rigidbody.*change)();
    // Bodies that are gone leave null entries, which must be dropped before the loop dereferences
    // them.
    std::erase(AttachedRigidbodies, nullptr);
    for (const auto& body : AttachedRigidbodies)
        (*body.*change)();
}

} // namespace Drovik
