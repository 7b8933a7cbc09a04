#pragma once

#include "engine/physics/Rigidbody.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace Drovik::Engine {

/// Ties the `Rigidbody` of its object to another body, or to the world. It lets go while either body is gone.
class Joint : public Component {
public:
    ~Joint() override;

    /// Raised in a step when the force on it was too great; it destroys itself.
    Event<> OnBreak;

protected:
    struct Connection {
        Ref<Rigidbody> Body; ///< none for the world
        float BreakForce = Math::Infinity;
        int SolverIterations = 10;
        bool EnableCollision = false;
        /// Multiplies the inverse mass and inertia of the object's own body as the joint sees them.
        float MassScale = 1;
    };

    explicit Joint(const Connection& connection);

    /// For `OnCreate`: where the joint is, in each body's frame.
    void Connect(const Pose& onBody, const Pose& onConnected);
    bool HasBodies() const;

    Ref<Rigidbody> m_Body;
    const Connection m_Connection;
    Pose m_OnBody;
    Pose m_OnConnected;

private:
    struct Link;

    virtual std::unique_ptr<btTypedConstraint> CreateNative(btRigidBody& connected, btRigidBody& own) const = 0;
    /// Before each step. The frames start at the bodies' centres of mass, which may have moved.
    virtual void Prepare(btTypedConstraint& native, const btTransform& onConnected, const btTransform& onBody) = 0;

    void OnDisable() final;
    void Hold();
    void BreakIfOverloaded();

    const bool m_IsOnWorld;
    std::unique_ptr<Link> m_Link;
};

} // namespace Drovik::Engine
