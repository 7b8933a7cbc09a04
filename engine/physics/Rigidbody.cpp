/*
 * Passes a body's pose, motion and mass settings on to its `BodyState` and the Bullet body in it,
 * after refusing values that aren't finite. What depends on the colliders, such as the centre of
 * mass, the inertia and sweeps, is read through `Current`, which first brings the state up to
 * date. Forces and torques aren't applied here but added up in the state as accelerations or
 * changes of velocity. Bullet leaves sleeping bodies alone, so calls that may set one moving also
 * wake it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/base/Log.h"
#include "engine/physics/world/PhysicsWorld.h"

namespace Drovik::Engine {
namespace {

// Keeps the division by the mass in `AddForce` away from zero.
constexpr float MinMass = 1e-7f;
const Vector3 Zero;

bool DependsOnMass(ForceMode mode) {
    return mode == ForceMode::Force || mode == ForceMode::Impulse;
}

// Folds four components into three for `Accepts`: if z or w isn't finite, neither is their sum.
Vector3 AnyPartOf(const Quaternion& q) {
    return {q.x, q.y, q.z + q.w};
}

} // namespace

Rigidbody::Rigidbody() : m_State(std::make_unique<BodyState>(*this)) {}

Rigidbody::~Rigidbody() = default;

Vector3 Rigidbody::Position() const {
    return m_State->Simulated().Position;
}

Quaternion Rigidbody::Rotation() const {
    return m_State->Simulated().Rotation;
}

void Rigidbody::SetPosition(const Vector3& position) {
    MovePosition(position);
    // Settling after the move is what makes this a jump rather than a movement to be drawn.
    m_State->SettlePosition();
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    MoveRotation(rotation);
    m_State->SettleRotation();
}

void Rigidbody::MovePosition(const Vector3& position) {
    // `MoveTo` takes a whole pose, so the current rotation goes along unchanged.
    if (Accepts(position))
        m_State->MoveTo({position, Rotation()});
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (Accepts(AnyPartOf(rotation)))
        m_State->MoveTo({Position(), Math::Normalize(rotation)});
}

bool Rigidbody::IsInterpolated() const {
    return m_State->Interpolated;
}

void Rigidbody::SetInterpolated(bool interpolated) {
    m_State->Interpolated = interpolated;
    // The object may be lagging behind the simulation, so it is brought to the simulated pose at
    // once.
    if (!interpolated)
        m_State->ShowSimulated();
}

bool Rigidbody::IsKinematic() const {
    return m_State->Native->isKinematicObject();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic != IsKinematic())
        m_State->SetKinematic(kinematic);
}

Vector3 Rigidbody::Velocity() const {
    return FromBullet(m_State->Native->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!Accepts(velocity) || IsKinematic())
        return;
    m_State->Native->setLinearVelocity(ToBullet(velocity));
    // Setting a zero velocity leaves a sleeping body asleep.
    if (velocity != Zero)
        WakeUp();
}

Vector3 Rigidbody::AngularVelocity() const {
    return FromBullet(m_State->Native->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (!Accepts(velocity) || IsKinematic())
        return;
    m_State->Native->setAngularVelocity(ToBullet(velocity));
    if (velocity != Zero)
        WakeUp();
}

Vector3 Rigidbody::PointVelocity(const Vector3& worldPoint) const {
    // A spin of (0, 2, 0) adds (0, 0, -2) at a point that lies (1, 0, 0) from the centre.
    return Velocity() + Math::Cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!Accepts(force) || force == Zero || IsKinematic() || !IsActive())
        return;
    // The mass is divided out here: a force of 10 on a mass of 2 is added as 5, the same as an
    // acceleration of 5.
    m_State->Linear.Add(DependsOnMass(mode) ? force / Mass() : force, mode);
    WakeUp();
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!Accepts(torque) || torque == Zero || IsKinematic() || !IsActive())
        return;
    // The inertia follows from the colliders, so it is read through `Current`. It is taken in
    // world axes because the torque is given in them.
    const btMatrix3x3& inverseInertia = Current().Native->getInvInertiaTensorWorld();
    m_State->Angular.Add(DependsOnMass(mode) ? FromBullet(inverseInertia * ToBullet(torque)) : torque, mode);
    WakeUp();
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    if (!Accepts(force + worldPoint))
        return;
    // Off the centre the turn depends on the inertia, whatever the mode.
    const Vector3 push = DependsOnMass(mode) ? force : force * Mass();
    // `push` is already a force or an impulse, so the torque needs the mode to match. An
    // acceleration of 3 on a mass of 2 turns the body as a force of 6 would, and a change of
    // velocity as an impulse.
    const bool lasts = mode == ForceMode::Force || mode == ForceMode::Acceleration;
    AddForce(force, mode);
    AddTorque(Math::Cross(worldPoint - WorldCenterOfMass(), push), lasts ? ForceMode::Force : ForceMode::Impulse);
}

bool Rigidbody::IsSleeping() const {
    return !m_State->Native->isActive();
}

void Rigidbody::Sleep() {
    // The state catches up and stops before it is put to sleep, so that no motion is left over for
    // when it wakes.
    Current().Stop();
    // Unlike `setActivationState`, this also takes effect on a body whose deactivation is
    // disabled.
    m_State->Native->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    // With `true`, Bullet activates kinematic bodies too.
    m_State->Native->activate(true);
}

RigidbodyConstraints Rigidbody::Constraints() const {
    return m_State->Constraints;
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    // Turns three freeze bits into a factor for each axis, 1 for free and 0 for frozen.
    // `FreezePositionY` is 2, so the linear factor becomes (1, 0, 1); the bits for rotation start
    // at 3.
    const auto freedom = [&](int firstBit) {
        const int free = ~static_cast<int>(constraints) >> firstBit;
        return btVector3(free & 1, free >> 1 & 1, free >> 2 & 1);
    };
    m_State->Constraints = constraints;
    m_State->Native->setLinearFactor(freedom(0));
    m_State->Native->setAngularFactor(freedom(3));
    WakeUp();
}

void Rigidbody::SetUseGravity(bool use) {
    // Only a change from off to on wakes the body.
    if (!std::exchange(m_UsesGravity, use) && use)
        WakeUp();
}

void Rigidbody::SetDrag(float drag) {
    SetNonNegative(m_Drag, drag);
}

void Rigidbody::SetAngularDrag(float drag) {
    SetNonNegative(m_AngularDrag, drag);
}

void Rigidbody::SetMaxAngularVelocity(float limit) {
    SetNonNegative(m_MaxAngularVelocity, limit);
}

float Rigidbody::Mass() const {
    return m_State->Mass;
}

void Rigidbody::SetMass(float mass) {
    // `std::max` returns its first argument when that is a NaN, so a NaN mass still reaches the
    // check and is refused instead of becoming `MinMass`.
    SetNonNegative(m_State->Mass, std::max(mass, MinMass));
    m_State->ApplyMass();
}

Vector3 Rigidbody::CenterOfMass() const {
    return Current().Center();
}

void Rigidbody::SetCenterOfMass(const Vector3& center) {
    // The old value is an optional, and an empty one equals no centre, so the first centre given
    // counts as a change even if it matches the computed one.
    if (Accepts(center) && std::exchange(m_State->GivenCenter, center) != center)
        m_State->NoteRecentred();
}

void Rigidbody::ResetCenterOfMass() {
    m_State->GivenCenter.reset();
    m_State->NoteRecentred();
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    return m_State->Simulated() * CenterOfMass();
}

Vector3 Rigidbody::InertiaTensor() const {
    return Current().Inertia();
}

void Rigidbody::SetInertiaTensor(const Vector3& inertia) {
    if (!Accepts(inertia))
        return;
    // Negative components become 0, which stops the turning about that axis.
    m_State->GivenInertia = glm::max(inertia, Zero);
    m_State->ApplyMass();
}

void Rigidbody::ResetInertiaTensor() {
    m_State->GivenInertia.reset();
    m_State->ApplyMass();
}

std::optional<RaycastHit> Rigidbody::SweepTest(const Vector3& direction, float maxDistance) const {
    PhysicsWorld& world = PhysicsWorld::Get();
    std::optional<RaycastHit> nearest;
    for (ColliderProxy* own : Current().Colliders) {
        if (own->IsTrigger)
            continue;
        // Brings the collider's placed shape up to date before it is swept.
        world.Refresh(*own);
        // Only convex shapes are swept; other colliders of the body add nothing to the result.
        if (!own->Placed.IsConvex())
            continue;
        // The row of the layer matrix narrows the search, and `CanMeet` then decides for each pair
        // that is left.
        const QueryFilter filter{world.LayerMatrix[own->Layer], Triggers::Ignore,
                                 [&](const Collider& other) { return !world.CanMeet(*own, other.Proxy()); }};
        // Each sweep reaches only as far as the nearest hit so far, so whatever it finds replaces
        // that hit without a comparison.
        if (auto hit = world.Cast(own->Placed, Sweep(direction, nearest ? nearest->Distance : maxDistance), filter))
            nearest = hit;
    }
    return nearest;
}

Event<Collider&>& Rigidbody::OnTriggerEnter() {
    return m_State->Events.Enter;
}

Event<Collider&>& Rigidbody::OnTriggerExit() {
    return m_State->Events.Exit;
}

void Rigidbody::OnCreate() {
    m_State->Simulated();
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().Add(*m_State);
}

void Rigidbody::OnDisable() {
    PhysicsWorld::Get().Remove(*m_State);
}

BodyState& Rigidbody::Current() const {
    // Colliders are filed before the state catches up, so that it works from the full set.
    PhysicsWorld::Get().FileColliders();
    m_State->CatchUp();
    return *m_State;
}

bool Rigidbody::Accepts(const Vector3& value) const {
    const bool isFinite = Math::IsFinite(value);
    if (!isFinite) [[unlikely]]
        Log::Error("Refused a non-finite value for the body of {}", Object().Name());
    return isFinite;
}

void Rigidbody::SetNonNegative(float& setting, float value) const {
    // The number fills all three components to pass through the same check as vectors. A refused
    // one leaves the setting as it was, and a negative one becomes 0.
    if (Accepts(Vector3(value)))
        setting = std::max(value, 0.f);
}

} // namespace Drovik::Engine
