/*
 * Keeps a Bullet constraint alive between two bodies for as long as both can take part. `Connect`
 * stores the anchors and subscribes to both ends of the solving: before it, `Hold` makes, keeps or
 * drops the link and hands the subclass fresh frames; after it, `BreakIfOverloaded` reads the
 * force that the solver wrote into the link.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/world/PhysicsWorld.h"

namespace Drovik::Engine {

/// The joint while it is in the solver.
struct Joint::Link {
    // `Bodies` is declared before `Native`, so the constraint is built after the bodies it refers
    // to and destroyed before them.
    Link(const Joint& joint, const Rigidbody* connected)
        : Bodies{connected ? connected->State().Native : std::make_shared<btRigidBody>(0.f, nullptr, nullptr),
                 joint.m_Body->State().Native},
          Native(joint.CreateNative(*Bodies[0], *Bodies[1])) {
        Native->setOverrideNumSolverIterations(joint.m_Connection.SolverIterations);
        Native->setJointFeedback(&Load);
        PhysicsWorld::Get().Solver.Add(*Native, joint.m_Connection.EnableCollision, joint.m_Connection.MassScale);
    }

    ~Link() { PhysicsWorld::Get().Solver.Remove(*Native); }

    std::array<std::shared_ptr<btRigidBody>, 2> Bodies;
    std::unique_ptr<btTypedConstraint> Native;
    btJointFeedback Load;
};

// Remembered here because `Body` is also empty once a connected body is gone, which must not turn
// the joint into one to the world.
Joint::Joint(const Connection& connection) : m_Connection(connection), m_IsOnWorld(!connection.Body) {}

Joint::~Joint() = default;

void Joint::Connect(const Pose& onBody, const Pose& onConnected) {
    // A NaN or an infinity in either operand survives the sum or product, so one test covers both.
    if (!Math::IsFinite(onBody.Position + onConnected.Position) ||
        !Math::IsFinite(onBody.Rotation * onConnected.Rotation))
        throw Error("A joint's anchors must be finite");
    // Negated so that a NaN, which fails every comparison, is refused too.
    if (!(m_Connection.MassScale > 0 && m_Connection.MassScale < Math::Infinity))
        throw Error("A joint's mass scale must be above 0 and finite");
    m_Body = Object().GetOrAdd<Rigidbody>();
    m_OnBody = onBody;
    m_OnConnected = onConnected;
    PhysicsWorld::Get().BeforeSolving.Subscribe(*this, &Joint::Hold);
    PhysicsWorld::Get().AfterSolving.Subscribe(*this, &Joint::BreakIfOverloaded);
}

void Joint::OnDisable() {
    m_Link.reset();
}

bool Joint::HasBodies() const {
    return m_Body && m_Body->IsActive() && (m_IsOnWorld || (m_Connection.Body && m_Connection.Body->IsActive()));
}

void Joint::Hold() {
    const Rigidbody* connected = m_Connection.Body.Get();
    if (!IsActive() || IsBeingDestroyed() || !HasBodies() ||
        (m_Body->IsKinematic() && (!connected || connected->IsKinematic()))) {
        m_Link.reset();
        return;
    }
    if (!m_Link)
        m_Link = std::make_unique<Link>(*this, connected);
    // Otherwise a step in which the solver writes no force would be judged by an older one.
    m_Link->Load.m_appliedForceBodyB.setZero();
    // An anchor at x = 2 on a body whose centre is at x = 0.5 is passed on as 1.5.
    Prepare(*m_Link->Native, ToBullet(Pose{connected ? -connected->CenterOfMass() : Vector3()} * m_OnConnected),
            ToBullet(Pose{-m_Body->CenterOfMass()} * m_OnBody));
}

void Joint::BreakIfOverloaded() {
    if (m_Link && m_Link->Load.m_appliedForceBodyB.length() > m_Connection.BreakForce) {
        Destroy();
        OnBreak.Raise();
    }
}

} // namespace Drovik::Engine
