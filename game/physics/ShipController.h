#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/math/Curve.h"
#include "game/vehicles/BaseVehicle.h"
#include "game/world/water/WaterObject.h"

namespace Drovik::Velmont::Keelwater {

class PoweredShipController;

/// What a helm is asked to do, each value in -1..1 but for the depth (0..1).
struct HelmStates {
    float Steering = 0, Throttle = 0, Throttle2 = 0, Throttle3 = 0, Throttle4 = 0;
    float SternThruster = 0, BowThruster = 0;
    float SubmarineDepth = 0;
    bool EngineStartStop = false, Anchor = false, ChangeShip = false, ChangeCamera = false;
};

/// A source of helm commands, such as the local driver's controls; while it lives, every ship listens to it.
class HelmInputProvider {
public:
    HelmInputProvider();
    virtual ~HelmInputProvider();
    HelmInputProvider(const HelmInputProvider&) = delete;
    HelmInputProvider& operator=(const HelmInputProvider&) = delete;

    HelmStates States;

    static std::span<HelmInputProvider* const> Registered();
};

/// A ship's helm, gathered each frame from the providers.
class HelmInput {
public:
    const HelmStates& States() const { return m_States; }
    /// A press acts once: the step that acts on it clears it.
    void ClearPresses() { m_States.EngineStartStop = m_States.Anchor = false; }
    void SetSteering(float value) { m_States.Steering = Math::Clamp(value, -1, 1); }
    void SetThrottle(float value) { m_States.Throttle = Math::Clamp(value, -1, 1); }
    void SetAnchor(bool pressed) { m_States.Anchor = pressed; }
    void SetEngineStartStop(bool pressed) { m_States.EngineStartStop = pressed; }

    /// Sums what the providers ask for. The second throttles keep their values.
    void Update();

private:
    HelmStates m_States;
};

/// A propulsion engine: it pushes the hull at its thrust point, along a direction that turns with its rudder.
class ShipEngine {
public:
    enum class State { On, Off, Starting, Stopping };
    enum class ThrottleBinding { Throttle, Throttle2, Throttle3, Throttle4 };
    enum class RotationDirection { Left, Right };

    ThrottleBinding Binding = ThrottleBinding::Throttle;
    std::string Name = "Engine";
    bool IsOn = false;
    float MinRPM = 800, MaxRPM = 6000;
    float MaxThrust = 5000; ///< newtons
    float SpinUpTime = 2;   ///< seconds to smooth the revolutions by
    float StartingRPM = 300;
    float StartDuration = 1.3f, StopDuration = 0.8f; ///< seconds of real time
    Vector3 ThrustPositionLocal;                     ///< of the ship
    Vector3 ThrustDirectionLocal = Math::Forward;
    bool ApplyThrustWhenAboveWater = false;
    float ReverseThrustCoefficient = 0.3f;
    float MaxSpeed = 20;                                                  ///< m/s
    Curve ThrustCurve{{{0, 1, 0, 0}, {0.5f, 0.95f, 0, 0}, {1, 0, 0, 0}}}; ///< over the speed's share of `MaxSpeed`
    Engine::Ref<Engine::SceneObject> RudderTransform;
    std::vector<Engine::Ref<Engine::SceneObject>> PropellersTransform;
    float PropellerRpmRatio = 0.1f;
    RotationDirection Rotation = RotationDirection::Right;
    Engine::Ref<Engine::AudioSource> RunningSource, StartingSource, StoppingSource;
    float Volume = 0.2f, Pitch = 0.5f, VolumeRange = 0.8f, PitchRange = 1;

    /// The water it is in; buoyancy tells it.
    Engine::Ref<Tidewell::WaterObject> Water;

    void Initialize(PoweredShipController& owner);
    void StartEngine() { IsOn = true; }
    void StopEngine();
    void Update(float step);

    float RPM() const { return m_Rpm; }
    float RpmPercent() const;
    float Thrust() const { return m_Thrust; }
    State EngineState() const { return m_State; }
    Vector3 ThrustPosition() const;
    Vector3 ThrustDirection() const;
    bool Submerged() const;

private:
    float TargetRpm(float throttle, bool submerged) const;
    void SoundUpdate();
    void StopAll();

    PoweredShipController* m_Owner = nullptr;
    float m_Rpm = 0, m_SpinVelocity = 0, m_Thrust = 0;
    State m_State = State::Off;
    double m_StartTime = 0, m_StopTime = 0;
    bool m_WasOn = false;
};

/// Swings toward the helm's steering.
struct Rudder {
    std::string Name = "Rudder";
    Engine::Ref<Engine::SceneObject> RudderTransform;
    float MaxAngle = 45;      ///< degrees
    float RotationSpeed = 20; ///< degrees a second
    Vector3 LocalRotationAxis = Math::Up;
    float Angle = 0; ///< degrees

    float AnglePercent() const { return Angle / MaxAngle; }
    void Update(const HelmStates& helm, float step);
};

/// Pushes the bow or the stern sideways.
struct Thruster {
    enum class Position { BowThruster, SternThruster };

    Position Place = Position::BowThruster;
    std::string Name = "Thruster";
    Vector3 LocalPosition;
    float MaxThrust = 0; ///< newtons
    float SpinUpSpeed = 1;
    float CurrentThrust = 0;

    void Update(PoweredShipController& ship, float step);
};

/// Holds a ship near where it was dropped, dragging along when pulled too hard.
class Anchor final : public Engine::Component {
public:
    bool DropOnStart = false;
    float ForceCoefficient = 10;
    float ZeroForceRadius = 2; ///< metres
    float DragForce = 500;     ///< newtons
    Vector3 LocalAnchorPoint;
    Vector3 AnchorPosition; ///< in the world, where it lies
    bool Dropped = false;
    bool IsDragging = false;

    Vector3 AnchorPoint() const { return Object().TransformPoint(LocalAnchorPoint); }
    void Drop();
    void Weigh() { Dropped = false; }

private:
    void Start() override;
    void FixedUpdate() override;

    Engine::Ref<Engine::Rigidbody> m_ParentRigidbody;
    Vector3 m_Distance, m_PrevDistance;
};

/// Owns the hull's mass, centre of mass and inertia, refreshed now and then.
class HullMass final : public Engine::Component {
public:
    float BaseMass = 1000; ///< kg
    float TotalMass = 1000;
    Vector3 Dimensions{1.5f, 1.5f, 4.6f}; ///< metres
    Vector3 CenterOfMassLocal;
    Vector3 CenterOfMassOffset;
    bool UseDefaultInertia = true;
    Vector3 InertiaTensor{170, 1640, 1350};
    Vector3 InertiaScale{1, 1, 1};
    float UpdateInterval = 1; ///< seconds

    void UpdateCoM();
    void UpdateInertiaTensor();

private:
    void OnCreate() override;
    void FixedUpdate() override;
    void UpdateRigidbodyProperties();

    Engine::Ref<Engine::Rigidbody> m_Rigidbody;
    float m_Timer = 999;
};

/// A vehicle driven by engines and rudders on the water, steadied in pitch and roll.
class PoweredShipController : public Vehicles::BaseVehicle {
public:
    enum class MultiplayerInstanceType { Local, Remote };

    HelmInput Input;
    std::vector<ShipEngine> Engines;
    std::vector<Rudder> Rudders;
    std::vector<Thruster> Thrusters;
    bool DropAnchorWhenInactive = true, WeighAnchorWhenActive = true;
    bool StabilizeRoll = false, StabilizePitch = false;
    float MaxStabilizationTorqueAngle = 20; ///< degrees at which the steadying torque is full
    float RollStabilizationMaxTorque = 3000, PitchStabilizationMaxTorque = 0; ///< N·m

    Engine::Event<> OnSleep, OnWake;

    Keelwater::Anchor* Anchor() const { return m_Anchor.Get(); }
    bool IsAwake() const { return m_IsAwake; }
    float SpeedSigned() const { return LocalForwardVelocity(); }
    float SpeedKnots() const { return Speed() * 1.944f; }
    float VelocityMagnitude() const { return Math::Length(Velocity()); }

    void Sleep();
    void Wake();
    /// Degrees; positive with the right side up, and with the nose up.
    float GetRollAngle() const;
    float GetPitchAngle() const;
    static float WrapAngle(float angle) { return angle > 180 ? angle - 360 : angle; }

    /// Tells every engine the water that it is in.
    void SetEnginesWater(Tidewell::WaterObject& water);

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    /// Whether the per-frame gathering may overwrite the helm: not while another client's driver steers it.
    virtual bool IsHelmLocal() const { return true; }

private:
    void Stabilize();

    Engine::Ref<Keelwater::Anchor> m_Anchor;
    bool m_IsAwake = true;
};

} // namespace Drovik::Velmont::Keelwater
