#include "engine/physics/BallJoint.h"

#include "engine/physics/geometry/Bullet.h"

#include <btBulletDynamicsCommon.h>

namespace Drovik::Engine {

BallJoint::BallJoint(const Settings& settings)
    : Joint({.Body = settings.ConnectedBody,
             .BreakForce = settings.BreakForce,
             .EnableCollision = settings.EnableCollision,
             .MassScale = settings.MassScale}),
      m_Settings(settings) {}

std::unique_ptr<btTypedConstraint> BallJoint::CreateNative(btRigidBody& connected, btRigidBody& own) const {
    // The middle axis of the order can't pass a right angle, so that one mustn't be the yaw.
    auto native = std::make_unique<btGeneric6DofSpring2Constraint>(connected, own, btTransform::getIdentity(),
                                                                   btTransform::getIdentity(), RO_ZXY);
    const btVector3 limits = m_Settings.Limits ? ToBullet(*m_Settings.Limits * Math::Deg2Rad) : btVector3(-1, -1, -1);
    native->setAngularLowerLimit(-limits); // a lower limit above the upper one is none
    native->setAngularUpperLimit(limits);
    return native;
}

void BallJoint::Prepare(btTypedConstraint& native, const btTransform& onConnected, const btTransform& onBody) {
    static_cast<btGeneric6DofSpring2Constraint&>(native).setFrames(onConnected, onBody);
}

} // namespace Drovik::Engine
