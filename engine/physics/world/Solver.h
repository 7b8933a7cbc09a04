#pragma once

#include "engine/physics/world/ColliderProxy.h"
#include "engine/physics/world/Impulses.h"

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <btBulletDynamicsCommon.h>

namespace Drovik::Engine {

/// Bullet's world. It knows the solid colliders only, and is used for nothing but stepping.
class Solver {
public:
    Solver();

    void Add(btRigidBody& body);
    /// Does nothing if the body isn't in it.
    void Remove(btRigidBody& body);
    /// Brings the broadphase's bounds of a body that stays in it up to date with its shape and pose.
    void Refit(btRigidBody& body);
    /// The scale multiplies the inverse mass and inertia of the joint's second body, as its rows see them.
    void Add(btTypedConstraint& joint, bool bodiesCollide, float massScale = 1);
    void Remove(btTypedConstraint& joint);

    /// Adds a static collider, or brings it up to date.
    void PlaceStatic(ColliderProxy& proxy);
    void RemoveStatic(ColliderProxy& proxy);

    void Step(float seconds) { m_World.stepSimulation(seconds, 0); }

private:
    /// Spares the pairs in which nothing can be pushed.
    class Dispatcher final : public btCollisionDispatcher {
    public:
        using btCollisionDispatcher::btCollisionDispatcher;
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
    };

    void WakeBodiesAt(const btBroadphaseProxy& place);

    btDefaultCollisionConfiguration m_Configuration;
    btGjkEpaPenetrationDepthSolver m_Depths;
    btConvexConvexAlgorithm::CreateFunc m_SinglePoint{&m_Depths};
    Dispatcher m_Dispatcher{&m_Configuration};
    btDbvtBroadphase m_Broadphase;
    Impulses m_Impulses;
    btDiscreteDynamicsWorld m_World{&m_Dispatcher, &m_Broadphase, &m_Impulses, &m_Configuration};
};

} // namespace Drovik::Engine
