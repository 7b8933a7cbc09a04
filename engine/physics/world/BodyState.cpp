#include "engine/physics/world/BodyState.h"

#include "engine/base/Log.h"
#include "engine/physics/world/PhysicsWorld.h"

namespace Drovik::Engine {
namespace {

constexpr float SleepSpeed = 0.1f; ///< m/s, and radians a second
constexpr float MaxSpeed = 1e4f;   ///< keeps absurd forces from overflowing the solver

float Retained(float drag, float seconds) {
    return std::max(0.f, 1 - drag * seconds);
}

Vector3 Limited(const Vector3& velocity, float limit) {
    return std::isfinite(Math::SqrLength(velocity)) ? Math::ClampLength(velocity, limit) : Vector3();
}

float VolumeOf(const ShapeForm& form) {
    constexpr float Least = 1e-9f;
    if (!form.Mesh)
        return Math::Pi * form.Radius * form.Radius * (form.Scale.y + form.Radius * 4 / 3) + Least;
    const Vector3 size = glm::abs(form.Mesh->Box.Size() * form.Scale);
    return size.x * size.y * size.z + Least;
}

Vector3 CenterOf(const ShapeForm& form) {
    return form.Offset * (form.Mesh ? form.Mesh->Box.Center() * form.Scale : Vector3());
}

/// Of one kilogram, about its own centre and axes. A mesh counts as its box.
Vector3 UnitInertiaOf(const SolidShape& part) {
    if (!part.Form.Mesh) {
        btVector3 inertia;
        part.Native->calculateLocalInertia(1, inertia);
        return FromBullet(inertia);
    }
    const Vector3 size = part.Form.Mesh->Box.Size() * part.Form.Scale;
    return (Math::SqrLength(size) - size * size) / 12.f;
}

} // namespace

BodyState::BodyState(Rigidbody& owner)
    : Owner(owner), Native(std::make_shared<btRigidBody>(1.f, nullptr, nullptr, btVector3(1, 1, 1))) {
    Native->setFlags(BT_DISABLE_WORLD_GRAVITY); // and so no gyroscopic term
    Native->setCollisionFlags(btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    Native->setSleepingThresholds(SleepSpeed, SleepSpeed);
}

const Pose& BodyState::Simulated() {
    const Pose now = PoseOf(Owner.Object());
    if (now == m_Shown) [[likely]]
        return m_Simulated;
    // Turning an object mustn't pull its body back to where it is drawn, nor the other way round.
    if (now.Position != m_Shown.Position)
        m_Previous.Position = m_Simulated.Position = now.Position;
    if (now.Rotation != m_Shown.Rotation)
        m_Previous.Rotation = m_Simulated.Rotation = now.Rotation;
    m_Shown = now;
    PlaceNative();
    Native->activate(true);
    return m_Simulated;
}

Pose BodyState::ToSimulated(const Pose& drawn) {
    return Simulated() == m_Shown ? drawn : m_Simulated * m_Shown.ToLocal(drawn);
}

void BodyState::MoveTo(const Pose& pose) {
    if (pose == Simulated())
        return;
    // Between steps, the half that stays is still drawn interpolated, and the half that changes has no step to glide
    // in.
    const Pose before = std::exchange(m_Simulated, pose);
    Pose drawn = m_Shown;
    Pose& start = Time::InStep() ? drawn : m_Previous;
    if (pose.Position != before.Position)
        start.Position = drawn.Position = pose.Position;
    if (pose.Rotation != before.Rotation)
        start.Rotation = drawn.Rotation = pose.Rotation;
    Show(drawn);
    PlaceNative();
    Native->activate(true);
}

void BodyState::ShowSimulated() {
    if (Simulated() != m_Shown)
        Show(m_Simulated);
}

void BodyState::Show(const Pose& pose) {
    Owner.Object().SetPose(pose.Position, pose.Rotation);
    m_Shown = PoseOf(Owner.Object());
}

void BodyState::PlaceNative() {
    const btTransform transform = ToBullet(m_Simulated * Pose{m_Center});
    // The first keeps Bullet from reading a velocity into the move of a kinematic body.
    Native->setWorldTransform(transform);
    Native->setCenterOfMassTransform(transform);
}

void BodyState::CatchUp() {
    Simulated();
    Unsolved.Drain([this](ColliderProxy& proxy) {
        if (ShapeForm form = DescribeWithin(proxy); form != proxy.Solved) {
            proxy.Solved = std::move(form);
            m_Reshaped = true;
        }
    });
    if (std::exchange(m_Reshaped, false))
        Rebuild();
    else if (m_Recentred)
        Recentre();
    m_Recentred = false;
}

/// Goes by local poses alone, so that the answer stays exactly the same while the body moves as a whole.
ShapeForm BodyState::DescribeWithin(const ColliderProxy& proxy) const {
    ShapeForm form = proxy.Describe();
    for (const SceneObject* part = &proxy.Owner.Object(); part != &Owner.Object(); part = part->Parent())
        form.Offset = Pose{part->LocalPosition() * part->Parent()->Scale(), part->LocalRotation()} * form.Offset;
    return form;
}

void BodyState::Rebuild() {
    Solver& solver = PhysicsWorld::Get().Solver;
    solver.Remove(*Native);
    m_Parts.clear();
    for (ColliderProxy* proxy : Colliders) {
        if (!proxy->IsTrigger)
            m_Parts.emplace_back(proxy->Solved, *proxy);
    }
    MeasureMass();

    m_Compound = std::make_unique<btCompoundShape>(false);
    for (const SolidShape& part : m_Parts)
        m_Compound->addChildShape(PlacementOf(part), part.Native.get());
    Native->setCollisionShape(m_Compound.get());
    ApplyMass();
    PlaceNative();
    if (Owner.IsActive())
        solver.Add(*Native);
}

/// Bullet's body stays in its world: taking it out would drop its contacts and search all bodies for it. The parts'
/// inertia doesn't depend on the centre that is given, so a centre set back to where it was changes nothing.
void BodyState::Recentre() {
    const Vector3 before = m_Center;
    MeasureMass();
    if (m_Center == before)
        return;
    for (size_t i = 0; i < m_Parts.size(); ++i)
        m_Compound->updateChildTransform(static_cast<int>(i), PlacementOf(m_Parts[i]), false);
    m_Compound->recalculateLocalAabb();
    ApplyMass();
    PlaceNative();
    PhysicsWorld::Get().Solver.Refit(*Native);
}

/// Bullet's body has its origin at the centre of mass.
btTransform BodyState::PlacementOf(const SolidShape& part) const {
    return ToBullet(Pose{-m_Center} * part.Form.Offset);
}

void BodyState::MeasureMass() {
    float volume = 0;
    Vector3 moment;
    for (const SolidShape& part : m_Parts) {
        volume += VolumeOf(part.Form);
        moment += CenterOf(part.Form) * VolumeOf(part.Form);
    }
    m_Center = GivenCenter.value_or(m_Parts.empty() ? Vector3() : moment / volume);

    m_UnitInertia = Vector3(m_Parts.empty() ? 1 : 0);
    for (const SolidShape& part : m_Parts) {
        const glm::mat3 axes = glm::mat3_cast(part.Form.Offset.Rotation);
        const Vector3 own = glm::matrixCompMult(axes, axes) * UnitInertiaOf(part);
        const Vector3 arm = CenterOf(part.Form) - moment / volume;
        m_UnitInertia += (own + Math::SqrLength(arm) - arm * arm) * (VolumeOf(part.Form) / volume);
    }
}

void BodyState::ApplyMass() {
    const int flags = Native->getCollisionFlags();
    if (Native->isKinematicObject())
        Native->setMassProps(0, btVector3(0, 0, 0));
    else
        Native->setMassProps(Mass, ToBullet(Inertia()));
    Native->setCollisionFlags(flags); // without mass it would count as static
    Native->updateInertiaTensor();
}

void BodyState::SetKinematic(bool kinematic) {
    const int others = Native->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    Native->setCollisionFlags(kinematic ? others | btCollisionObject::CF_KINEMATIC_OBJECT : others);
    ApplyMass();
    Stop();
    PlaceNative();
    Native->activate(true);
}

void BodyState::BeginStep() {
    ShowSimulated();
    m_Previous = m_Simulated;
}

/// Bullet's gravity can't be switched for one body, and its damping follows another law, so both are done here.
void BodyState::Accelerate(float seconds) {
    const Pending linear = std::exchange(Linear, {}), angular = std::exchange(Angular, {});
    if (Native->isKinematicObject() || !Native->isActive())
        return;
    const Vector3 gravity = Owner.UsesGravity() ? Physics::Gravity : Vector3();
    Vector3 velocity = Owner.Velocity() + linear.AtOnce + (linear.PerSecond + gravity) * seconds;
    Vector3 spin = Owner.AngularVelocity() + angular.AtOnce + angular.PerSecond * seconds;
    velocity *= Retained(Owner.Drag(), seconds) * FromBullet(Native->getLinearFactor());
    spin *= Retained(Owner.AngularDrag(), seconds) * FromBullet(Native->getAngularFactor());
    Native->setLinearVelocity(ToBullet(Limited(velocity, MaxSpeed)));
    Native->setAngularVelocity(ToBullet(Limited(spin, Owner.MaxAngularVelocity())));
}

void BodyState::TakeResult() {
    if (Native->isKinematicObject() || !Native->isActive())
        return;
    Pose result = FromBullet(Native->getWorldTransform());
    if (Owner.AngularVelocity() == Vector3() && Math::Angle(result.Rotation, m_Simulated.Rotation) == 0)
        result.Rotation = m_Simulated.Rotation; // or the way through a matrix and back would make it creep
    result.Position -= result.Rotation * m_Center;
    if (!Math::IsFinite(result.Position + Owner.Velocity() + Owner.AngularVelocity())) [[unlikely]] {
        Log::Error("The simulation of {} broke down", Owner.Object().Name());
        Stop();
        PlaceNative();
        return;
    }
    m_Simulated = result;
    Show(result);
}

void BodyState::Interpolate(float fraction) {
    if (!Interpolated || Simulated() == m_Previous)
        return;
    Show({Math::Lerp(m_Previous.Position, m_Simulated.Position, fraction),
          Math::Lerp(m_Previous.Rotation, m_Simulated.Rotation, fraction)});
}

void BodyState::Stop() {
    Linear = Angular = {};
    Native->setLinearVelocity(btVector3(0, 0, 0));
    Native->setAngularVelocity(btVector3(0, 0, 0));
}

} // namespace Drovik::Engine
