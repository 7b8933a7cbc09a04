/*
 * Drives a ship from summed helm input: each frame the local helm adds up what the registered
 * providers ask for, and each physics step the ship hands that to its engines, rudders and
 * thrusters, which push its rigidbody or turn its parts. An engine runs a small state machine
 * (off, starting, on, stopping) that decides its rpm, thrust and sounds. Start must come before
 * the first step, since it gives the engines their owner and finds the anchor. A sleeping ship
 * skips this work, but the anchor and the hull's mass have step callbacks of their own and go on.
 */
#include "game/physics/ShipController.h"

#include "engine/async/Time.h"
#include "engine/base/Log.h"
#include "engine/math/Smoothing.h"
#include "engine/scene/SceneLocal.h"
#include "game/world/water/Waves.h"

namespace Drovik::Velmont::Keelwater {
namespace {

using Engine::Clock;
using Engine::Time;

Engine::SceneLocal<std::vector<HelmInputProvider*>> s_Providers;

constexpr float DegreesPerRevolutionStep = 6.0012f; ///< of a propeller, per rpm and second

double Now() {
    return Time::Now(Clock::Real);
}

void Spin(const Engine::Ref<Engine::SceneObject>& propeller, float degrees) {
    if (propeller)
        propeller->SetLocalRotation(propeller->LocalRotation() * Math::AngleAxis(degrees, Math::Forward));
}

} // namespace

HelmInputProvider::HelmInputProvider() {
    s_Providers->push_back(this);
}

HelmInputProvider::~HelmInputProvider() {
    std::erase(*s_Providers, this);
}

// The span looks into the live list, so making or destroying a provider while walking it would
// invalidate it.
std::span<HelmInputProvider* const> HelmInputProvider::Registered() {
    return *s_Providers;
}

void HelmInput::Update() {
    HelmStates sum;
    for (const HelmInputProvider* provider : HelmInputProvider::Registered()) {
        const HelmStates& asked = provider->States;
        sum.Steering += asked.Steering;
        sum.Throttle += asked.Throttle;
        sum.BowThruster += asked.BowThruster;
        sum.SternThruster += asked.SternThruster;
        sum.SubmarineDepth += asked.SubmarineDepth;
        sum.EngineStartStop |= asked.EngineStartStop;
        sum.Anchor |= asked.Anchor;
    }
    // Clamped after summing: 0.8 and 0.7 give 1, while 1 and -1 cancel out. A sum that isn't
    // finite counts as no input, as a NaN would otherwise travel on into the rpm and the forces.
    const auto clamp = [](float value) { return std::isfinite(value) ? Math::Clamp(value, -1, 1) : 0.f; };
    m_States.Steering = clamp(sum.Steering);
    m_States.Throttle = clamp(sum.Throttle);
    m_States.BowThruster = clamp(sum.BowThruster);
    m_States.SternThruster = clamp(sum.SternThruster);
    m_States.SubmarineDepth = Math::Clamp01(clamp(sum.SubmarineDepth));
    m_States.EngineStartStop = sum.EngineStartStop;
    m_States.Anchor = sum.Anchor;
}

void ShipEngine::Initialize(PoweredShipController& owner) {
    m_Owner = &owner;
    // Starts level with IsOn, so an engine that is on from the outset is On at once, without a
    // start-up phase.
    m_WasOn = IsOn;
    m_State = IsOn ? State::On : State::Off;
    for (const auto* source : {&RunningSource, &StartingSource, &StoppingSource}) {
        if (*source) {
            (*source)->Loop = true;
            (*source)->Stop();
        }
    }
}

// Silences the sources itself because a sleeping ship's engines aren't updated: left to
// SoundUpdate, the running sound would play on after Sleep.
void ShipEngine::StopEngine() {
    IsOn = false;
    StopAll();
}

void ShipEngine::StopAll() {
    for (const auto* source : {&RunningSource, &StartingSource, &StoppingSource}) {
        if (*source)
            (*source)->Stop();
    }
}

float ShipEngine::RpmPercent() const {
    return Math::Clamp01((Math::Clamp(m_Rpm, MinRPM, MaxRPM) - MinRPM) / MaxRPM);
}

Vector3 ShipEngine::ThrustPosition() const {
    return m_Owner->Object().TransformPoint(ThrustPositionLocal);
}

Vector3 ShipEngine::ThrustDirection() const {
    // With a rudder the thrust turns along with it; otherwise it is fixed to the hull.
    const Engine::SceneObject& turner = RudderTransform ? *RudderTransform : m_Owner->Object();
    return Math::Normalize(turner.TransformDirection(ThrustDirectionLocal));
}

bool ShipEngine::Submerged() const {
    // Until SetEnginesWater gives it water, an engine counts as out of it: it races, and pushes
    // only if ApplyThrustWhenAboveWater is set.
    if (!Water)
        return false;
    const Vector3 point = ThrustPosition();
    return point.y <= Tidewell::Buoyancy::SampleHeight(point, *Water);
}

float ShipEngine::TargetRpm(float throttle, bool submerged) const {
    switch (m_State) {
    case State::Starting: return StartingRPM;
    case State::On: {
        if (!submerged)
            return MaxRPM; // the propeller races in the air
        // The same throttle turns faster as the ship gains speed: half throttle with a MaxRPM of
        // 6000 gives 2100 at rest and 2550 at half of MaxSpeed. No throttle idles at MinRPM.
        const float load = 0.7f + 0.3f * m_Owner->Speed() / MaxSpeed;
        return Math::Clamp(std::abs(throttle) * MaxRPM * load, MinRPM, MaxRPM);
    }
    default: return 0;
    }
}

void ShipEngine::Update(float step) {
    const HelmStates& helm = m_Owner->Input.States();
    if (helm.EngineStartStop) {
        if (IsOn)
            StopEngine();
        else
            IsOn = true;
    }
    const double now = Now();
    // Tested first: an engine switched off while starting goes straight to Off, where the last
    // branch would send it through Stopping. One switched on while stopping starts again at once.
    if (m_State == State::Starting && !IsOn)
        m_State = State::Off;
    else if (IsOn && !m_WasOn)
        m_State = State::Starting, m_StartTime = now;
    else if (!IsOn && m_WasOn)
        m_State = State::Stopping, m_StopTime = now;
    if (m_State == State::Starting && now > m_StartTime + StartDuration)
        m_State = State::On;
    if (m_State == State::Stopping && now > m_StopTime + StopDuration)
        m_State = State::Off;

    const std::array throttles{helm.Throttle, helm.Throttle2, helm.Throttle3, helm.Throttle4};
    const float throttle = throttles[static_cast<size_t>(Binding)];
    // The waves are sampled once a step: the propeller doesn't move in between.
    const bool submerged = m_State == State::On && Submerged();
    m_Rpm = Math::SmoothDamp(m_Rpm, TargetRpm(throttle, submerged), m_SpinVelocity, SpinUpTime, step);

    if (m_State == State::On) {
        m_Thrust = 0;
        const bool pushes = (ApplyThrustWhenAboveWater || submerged) && MaxRPM != 0 && MaxSpeed != 0;
        // Idling sits at MinRPM, so the propeller must turn more than 1 rpm faster than that
        // before it pushes.
        if (pushes && throttle != 0 && Math::Clamp(m_Rpm, MinRPM, MaxRPM) > MinRPM + 1) {
            // At 3000 of 6000 rpm, with the curve at 0.8 and a MaxThrust of 10000, this is 4000
            // ahead; astern, with a coefficient of 0.5, it is -2000.
            m_Thrust = Math::Sign(throttle) * (m_Rpm / MaxRPM) * ThrustCurve.Evaluate(m_Owner->Speed() / MaxSpeed) *
                       MaxThrust * (throttle < 0 ? ReverseThrustCoefficient : 1);
            m_Owner->Rigidbody().AddForceAtPosition(ThrustDirection() * m_Thrust, ThrustPosition());
        }
        const float turn = m_Rpm * PropellerRpmRatio * DegreesPerRevolutionStep * step;
        for (const auto& propeller : PropellersTransform)
            Spin(propeller, Rotation == RotationDirection::Right ? -turn : turn);
    }
    SoundUpdate();
    // Kept for the next Update, which finds a switch made in between, by Sleep for one, by
    // comparing.
    m_WasOn = IsOn;
}

void ShipEngine::SoundUpdate() {
    if (!RunningSource) {
        Log::Warning("No AudioSource assigned to Running Source field of object {}", Name);
        return;
    }
    RunningSource->Pitch = Pitch + RpmPercent() * PitchRange;
    RunningSource->Volume = Volume + RpmPercent() * VolumeRange;
    const auto stop = [](const Engine::Ref<Engine::AudioSource>& source) {
        if (source)
            source->Stop();
    };
    switch (m_State) {
    case State::On:
        // Played only when silent, since this runs every step and would otherwise keep restarting
        // the clip.
        if (RunningSource->Clip() && !RunningSource->IsPlaying()) {
            stop(StoppingSource);
            RunningSource->Play();
        }
        break;
    case State::Off: StopAll(); break;
    case State::Starting:
        if (!StartingSource) {
            if (!RunningSource->IsPlaying())
                RunningSource->Play();
            // Without a starting sound the running one fades in, replacing the volume set above: 1
            // s into a StartDuration of 4 s it plays at a quarter of Volume.
            RunningSource->Volume = Volume * Math::Clamp01(static_cast<float>(Now() - m_StartTime) / StartDuration);
        } else {
            stop(RunningSource);
            stop(StoppingSource);
            if (!StartingSource->IsPlaying())
                StartingSource->Play();
        }
        break;
    case State::Stopping:
        stop(StartingSource);
        stop(RunningSource);
        if (StoppingSource && !StoppingSource->IsPlaying())
            StoppingSource->Play();
        break;
    }
}

void Rudder::Update(const HelmStates& helm, float step) {
    if (!RudderTransform)
        return;
    const float target = -helm.Steering * MaxAngle;
    // Aims at the nearest equivalent of the target, so the rudder turns the shorter way round. At
    // a RotationSpeed of 20 and a step of 0.02 s it moves at most 0.4 degrees.
    Angle = Math::MoveTowards(Angle, Angle + Math::DeltaAngle(Angle, target), RotationSpeed * step);
    RudderTransform->SetLocalRotation(Math::Euler(LocalRotationAxis * Angle));
}

void Thruster::Update(PoweredShipController& ship, float step) {
    const HelmStates& helm = ship.Input.States();
    const float input = Place == Position::BowThruster ? -helm.BowThruster : -helm.SternThruster;
    // The two minus signs cancel, so positive helm input pushes towards the ship's right.
    // SpinUpSpeed is a share of MaxThrust per second: at 0.5, full thrust takes 2 s from rest.
    CurrentThrust = Math::MoveTowards(CurrentThrust, -MaxThrust * input, SpinUpSpeed * MaxThrust * step);
    const Engine::SceneObject& object = ship.Object();
    ship.Rigidbody().AddForceAtPosition(object.Right() * CurrentThrust, object.TransformPoint(LocalPosition));
}

void Anchor::Drop() {
    // Dropping it again changes nothing, so Sleep can call this on a ship already at anchor
    // without moving the anchor.
    if (!std::exchange(Dropped, true))
        AnchorPosition = AnchorPoint();
}

void Anchor::Start() {
    m_ParentRigidbody = Object().GetInParents<Engine::Rigidbody>();
    if (!m_ParentRigidbody)
        Log::Error("No rigidbody found on object {} or its parents. Anchor script needs rigidbody to function.",
                   Object().Name());
    if (DropOnStart)
        Drop();
}

void Anchor::FixedUpdate() {
    if (!Dropped || !m_ParentRigidbody)
        return;
    // Recorded even while no force acts, so that a drag that begins later is measured from the
    // step just before.
    m_PrevDistance = m_Distance;
    m_Distance = (AnchorPoint() - AnchorPosition) * Vector3(1, 0, 1);
    const float excess = Math::Length(m_Distance) - ZeroForceRadius;
    IsDragging = false;
    if (excess < 0)
        return;
    // Grows with the square of the excess: 5 m out with a ZeroForceRadius of 2 and a coefficient
    // of 1 gives 3 * 3 * 100 = 900, up to DragForce.
    Vector3 force = -Math::Normalize(m_Distance) * (excess * excess * 100 * ForceCoefficient);
    if (Math::Length(force) > DragForce) {
        IsDragging = true;
        force = Math::Normalize(force) * DragForce;
        // The anchor follows by the change in offset since the last step: from 5 m to 5.1 m moves
        // it 0.1 m that way.
        AnchorPosition += m_Distance - m_PrevDistance;
    }
    m_ParentRigidbody->AddForceAtPosition(force, AnchorPoint());
}

void HullMass::OnCreate() {
    m_Rigidbody = Object().Get<Engine::Rigidbody>();
    UpdateCoM();
}

void HullMass::FixedUpdate() {
    m_Timer += Time::DeltaTime();
    if (m_Timer > UpdateInterval) {
        UpdateCoM();
        UpdateInertiaTensor();
        m_Timer = 0;
    }
}

void HullMass::UpdateCoM() {
    TotalMass = BaseMass;
    if (!m_Rigidbody)
        return;
    // The reset must precede the read: otherwise the offset added in UpdateRigidbodyProperties
    // would be read back as part of the centre and added again at every update.
    m_Rigidbody->ResetCenterOfMass();
    CenterOfMassLocal = m_Rigidbody->CenterOfMass();
    UpdateRigidbodyProperties();
}

void HullMass::UpdateInertiaTensor() {
    if (!m_Rigidbody)
        return;
    if (UseDefaultInertia) {
        m_Rigidbody->ResetInertiaTensor();
        InertiaTensor = m_Rigidbody->InertiaTensor();
    } else {
        const Vector3& d = Dimensions;
        // Each axis takes the two dimensions across it, so a long hull resists pitch and yaw more
        // than roll: 4 by 3 by 20 with a mass of 1000 and a scale of 1 gives 7820, 10080 and 1680.
        InertiaTensor =
            Vector3((d.y + d.z) * 0.34f, (d.z + d.x) * 0.42f, (d.x + d.y) * 0.24f) * TotalMass * InertiaScale;
    }
    UpdateRigidbodyProperties();
}

// Callers check the rigidbody first. A tensor with an axis at or below zero isn't handed over, and
// the body keeps the one it has.
void HullMass::UpdateRigidbodyProperties() {
    m_Rigidbody->SetMass(TotalMass);
    if (glm::all(glm::greaterThan(InertiaTensor, Vector3(0))))
        m_Rigidbody->SetInertiaTensor(InertiaTensor);
    m_Rigidbody->SetCenterOfMass(CenterOfMassLocal + CenterOfMassOffset);
}

void PoweredShipController::Start() {
    for (ShipEngine& engine : Engines)
        engine.Initialize(*this);
    m_Anchor = Object().Get<Keelwater::Anchor>();
    if (!m_Anchor) {
        Log::Warning("Object {} is missing 'Anchor' component which is required for PoweredShipController to work "
                     "properly.",
                     Object().Name());
        m_Anchor = Object().Add<Keelwater::Anchor>();
    }
}

void PoweredShipController::Update() {
    BaseVehicle::Update();
    if (IsHelmLocal())
        Input.Update();
}

void PoweredShipController::FixedUpdate() {
    BaseVehicle::FixedUpdate();
    if (!m_IsAwake)
        return;
    const float step = Time::DeltaTime();
    // Engines go before rudders, so one that thrusts along a rudder turned below uses its angle
    // from the step before.
    for (ShipEngine& engine : Engines)
        engine.Update(step);
    for (Rudder& rudder : Rudders)
        rudder.Update(Input.States(), step);
    for (Thruster& thruster : Thrusters)
        thruster.Update(*this, step);
    if (Input.States().Anchor && m_Anchor) {
        if (m_Anchor->Dropped)
            m_Anchor->Weigh();
        else
            m_Anchor->Drop();
    }
    // Only after the engines and the anchor have read them: a press still set at the next step
    // would toggle them back.
    Input.ClearPresses();
    Stabilize();
}

void PoweredShipController::Stabilize() {
    if (!StabilizeRoll && !StabilizePitch)
        return;
    // Built in the ship's own axes, pitch about x and roll about z, and turned into the world's at
    // the end.
    Vector3 torque;
    if (StabilizeRoll)
        torque.z = -RollStabilizationMaxTorque * Math::Clamp01(GetRollAngle() / MaxStabilizationTorqueAngle);
    if (StabilizePitch)
        torque.x = PitchStabilizationMaxTorque * Math::Clamp01(GetPitchAngle() / MaxStabilizationTorqueAngle);
    Rigidbody().AddTorque(Object().TransformDirection(torque));
}

float PoweredShipController::GetRollAngle() const {
    const Engine::SceneObject& object = Object();
    Vector3 forward = object.Forward() * Vector3(1, 0, 1);
    // Upside down, the level direction is reversed too, so roll is measured to the nearer level:
    // 120 degrees over reads as 60.
    if (object.Up().y < 0)
        forward = -forward;
    const Vector3 right = Math::Normalize(Math::Cross(Math::Up, forward));
    const float angle = glm::degrees(std::acos(Math::Clamp(Math::Dot(object.Right(), right), -1, 1)));
    return object.Right().y > 0 ? angle : -angle;
}

float PoweredShipController::GetPitchAngle() const {
    const Engine::SceneObject& object = Object();
    Vector3 forward = Math::Normalize(object.Forward() * Vector3(1, 0, 1));
    // Once the bow passes the vertical, its flattened direction points backwards; turning it round
    // lets the angle run on, so 120 degrees reads as 120, not 60.
    if (object.Up().y < 0)
        forward = -forward;
    const float angle = glm::degrees(std::acos(Math::Clamp(Math::Dot(object.Forward(), forward), -1, 1)));
    return object.Forward().y > 0 ? angle : -angle;
}

void PoweredShipController::Sleep() {
    m_IsAwake = false;
    OnSleep.Raise();
    for (ShipEngine& engine : Engines)
        engine.StopEngine();
    // The anchor works in its own step callback, so it holds the ship while the rest sleeps.
    if (DropAnchorWhenInactive && m_Anchor)
        m_Anchor->Drop();
}

void PoweredShipController::Wake() {
    m_IsAwake = true;
    OnWake.Raise();
    for (ShipEngine& engine : Engines)
        engine.StartEngine();
    if (WeighAnchorWhenActive && m_Anchor)
        m_Anchor->Weigh();
}

void PoweredShipController::SetEnginesWater(Tidewell::WaterObject& water) {
    for (ShipEngine& engine : Engines)
        engine.Water = water;
}

} // namespace Drovik::Velmont::Keelwater
