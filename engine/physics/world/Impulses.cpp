#include "engine/physics/world/Impulses.h"

#include <algorithm>

namespace Drovik::Engine {
namespace {

/// A joint's rows have no friction index, and no friction either: so this index marks a row whose second body is
/// scaled, and the friction holds the scale.
constexpr int ScaledRow = -1;

/// The library's own row solver, which every other row goes to.
btSingleConstraintRowSolver s_PlainRow = nullptr;

/// As the library solves a row, but with the second body's inverse mass scaled.
btScalar ResolveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row) {
    if (row.m_frictionIndex != ScaledRow)
        return s_PlainRow(a, b, row);
    const btScalar applied = row.m_appliedImpulse;
    const btScalar approach = row.m_contactNormal1.dot(a.internalGetDeltaLinearVelocity()) +
                              row.m_relpos1CrossNormal.dot(a.internalGetDeltaAngularVelocity()) +
                              row.m_contactNormal2.dot(b.internalGetDeltaLinearVelocity()) +
                              row.m_relpos2CrossNormal.dot(b.internalGetDeltaAngularVelocity());
    const btScalar wanted = applied + row.m_rhs - applied * row.m_cfm - approach * row.m_jacDiagABInv;
    const btScalar total = std::max(row.m_lowerLimit, std::min(row.m_upperLimit, wanted));
    const btScalar delta = total - applied;
    row.m_appliedImpulse = total;
    a.internalApplyImpulse(row.m_contactNormal1 * a.internalGetInvMass(), row.m_angularComponentA, delta);
    b.internalApplyImpulse(row.m_contactNormal2 * (b.internalGetInvMass() * row.m_friction), row.m_angularComponentB,
                           delta);
    return delta / row.m_jacDiagABInv;
}

/// The row's effective mass follows the scaled body, and so do its target and softness, which are impulses of it.
void Scale(btSolverConstraint& row, const btRigidBody& body, float scale) {
    const btScalar plain = row.m_jacDiagABInv;
    if (!(plain > 0))
        return;
    const btScalar own = row.m_contactNormal2.length2() * body.getInvMass() +
                         row.m_relpos2CrossNormal.dot(body.getInvInertiaTensorWorld() * row.m_relpos2CrossNormal);
    const btScalar sum = 1 / plain + (scale - 1) * own;
    if (!(sum > SIMD_EPSILON))
        return;
    const btScalar ratio = 1 / (sum * plain);
    row.m_jacDiagABInv = 1 / sum;
    row.m_rhs *= ratio;
    row.m_cfm *= ratio;
    row.m_angularComponentB *= scale;
    row.m_friction = scale;
    row.m_frictionIndex = ScaledRow;
}

} // namespace

void Impulses::SetMassScale(const btTypedConstraint& joint, float scale) {
    if (scale == 1)
        m_MassScales.erase(&joint);
    else
        m_MassScales[&joint] = scale;
}

btScalar Impulses::solveGroupCacheFriendlySetup(btCollisionObject** /*bodies*/, int /*numBodies*/,
                                                btPersistentManifold** manifolds, int numManifolds,
                                                btTypedConstraint** joints, int numJoints,
                                                const btContactSolverInfo& info, btIDebugDraw* draw) {
    // Given the bodies, the library copies each in and back out, even one that nothing touches or holds, whose speed it
    // leaves as it was, as our bodies carry no forces of the library's: in a fleet at sea that was a pass over every
    // body at each step. The contacts and joints take in the bodies that they need.
    const btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
        nullptr, 0, manifolds, numManifolds, joints, numJoints, info, draw);
    // The setup chooses the row solvers again whenever the solver's mode changes.
    if (m_resolveSingleConstraintRowGeneric != &ResolveRow) {
        s_PlainRow = m_resolveSingleConstraintRowGeneric;
        m_resolveSingleConstraintRowGeneric = &ResolveRow;
    }
    if (!m_MassScales.empty())
        ScaleRows(joints, numJoints);
    return result;
}

/// The rows lie in the order of the joints, as many for each as it asked for.
void Impulses::ScaleRows(btTypedConstraint** joints, int numJoints) {
    int first = 0;
    for (int i = 0; i < numJoints; ++i) {
        const int rows = m_tmpConstraintSizesPool[i].m_numConstraintRows;
        if (const auto found = m_MassScales.find(joints[i]); found != m_MassScales.end())
            for (int row = first; row < first + rows; ++row)
                if (m_tmpSolverNonContactConstraintPool[row].m_originalContactPoint == joints[i])
                    Scale(m_tmpSolverNonContactConstraintPool[row], joints[i]->getRigidBodyB(), found->second);
        first += rows;
    }
}

} // namespace Drovik::Engine
