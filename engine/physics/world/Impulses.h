#pragma once

#include <btBulletDynamicsCommon.h>

#include <unordered_map>

namespace Drovik::Engine {

/// The sequential impulse solver, which can let a joint see its second body lighter or heavier than it is. Main thread.
class Impulses final : public btSequentialImpulseConstraintSolver {
public:
    /// Multiplies the inverse mass and inertia of the joint's second body, in this joint's rows only; 1 is none.
    void SetMassScale(const btTypedConstraint& joint, float scale);
    void Forget(const btTypedConstraint& joint) { m_MassScales.erase(&joint); }

private:
    btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                          int numManifolds, btTypedConstraint** joints, int numJoints,
                                          const btContactSolverInfo& info, btIDebugDraw* draw) override;
    void ScaleRows(btTypedConstraint** joints, int numJoints);

    std::unordered_map<const btTypedConstraint*, float> m_MassScales;
};

} // namespace Drovik::Engine
