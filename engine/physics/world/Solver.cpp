#include "engine/physics/world/Solver.h"

#include "engine/physics/geometry/Bullet.h"
#include "engine/physics/world/BodyState.h"

namespace Drovik::Engine {
namespace {

constexpr float BounceThreshold = 2; ///< m/s; a slower impact doesn't bounce
constexpr float SleepDelay = 0.5f;   ///< seconds
constexpr int StaticGroup = btBroadphaseProxy::StaticFilter;

/// The broadphase files a new proxy with those that move, and moves the ones that stayed put for a while to its tree of
/// the still as a step begins: a whole city filed at once would all move in one step. A static goes there at once.
void FileAsStill(btDbvtBroadphase& broadphase, btDbvtProxy& proxy) {
    btDbvtProxy*& stage = broadphase.m_stageRoots[proxy.stage];
    (proxy.links[0] ? proxy.links[0]->links[1] : stage) = proxy.links[1];
    if (proxy.links[1])
        proxy.links[1]->links[0] = proxy.links[0];

    btDbvtProxy*& still = broadphase.m_stageRoots[btDbvtBroadphase::STAGECOUNT];
    proxy.links[0] = nullptr;
    proxy.links[1] = still;
    if (still)
        still->links[0] = &proxy;
    still = &proxy;

    broadphase.m_sets[0].remove(proxy.leaf);
    proxy.leaf = broadphase.m_sets[1].insert(btDbvtVolume::FromMM(proxy.m_aabbMin, proxy.m_aabbMax), &proxy);
    proxy.stage = btDbvtBroadphase::STAGECOUNT;
    broadphase.m_sets[1].optimizeIncremental(1); // as the city arrives street by street
}

} // namespace

bool Solver::Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    return !(a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) &&
           btCollisionDispatcher::needsCollision(a, b);
}

Solver::Solver() {
    gDeactivationTime = SleepDelay;
    // A flat impact needs all its contact points at once: one a step would spin the body through the wall.
    m_Configuration.setConvexConvexMultipointIterations(4, 3);
    // Not so for a capsule's round end or a ball, which touch a face at one point however they are turned: a crowd, or
    // the skids of a fleet, would pay five times over. A ball has a test of its own against a triangle.
    const std::pair<int, std::vector<int>> singlePoint[]{
        {CAPSULE_SHAPE_PROXYTYPE, {TRIANGLE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE}},
        {SPHERE_SHAPE_PROXYTYPE, {BOX_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE}}};
    for (const auto& [round, others] : singlePoint)
        for (const int other : others) {
            m_Dispatcher.registerCollisionCreateFunc(round, other, &m_SinglePoint);
            m_Dispatcher.registerCollisionCreateFunc(other, round, &m_SinglePoint);
        }
    m_World.setGravity(btVector3(0, 0, 0));
    m_World.setForceUpdateAllAabbs(false);
    m_World.getSolverInfo().m_restitutionVelocityThreshold = BounceThreshold;
    // Overlaps are undone by moving the bodies, so that they don't fly apart afterwards.
    m_World.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
}

void Solver::Add(btRigidBody& body) {
    m_World.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void Solver::Remove(btRigidBody& body) {
    if (!body.isInWorld())
        return;
    WakeBodiesAt(*body.getBroadphaseHandle());
    m_World.removeRigidBody(&body);
}

void Solver::Refit(btRigidBody& body) {
    if (body.isInWorld())
        m_World.updateSingleAabb(&body);
}

void Solver::Add(btTypedConstraint& joint, bool bodiesCollide, float massScale) {
    m_Impulses.SetMassScale(joint, massScale);
    m_World.addConstraint(&joint, !bodiesCollide);
}

void Solver::Remove(btTypedConstraint& joint) {
    m_World.removeConstraint(&joint);
    m_Impulses.Forget(joint);
}

void Solver::PlaceStatic(ColliderProxy& proxy) {
    ShapeForm form = proxy.Describe();
    form.Offset = PoseOf(proxy.Owner.Object()) * form.Offset;
    if (proxy.StaticObject && form == proxy.Solved)
        return;
    RemoveStatic(proxy);
    proxy.Solved = form;

    btCollisionShape& shape = *proxy.StaticShape.emplace(form, proxy).Native;
    auto& object = proxy.StaticObject = std::make_unique<btCollisionObject>();
    object->setCollisionShape(&shape);
    object->setWorldTransform(ToBullet(form.Offset));
    object->forceActivationState(ISLAND_SLEEPING);

    // It joins the broadphase alone: the world would walk over the whole city several times a step.
    btVector3 min, max;
    shape.getAabb(object->getWorldTransform(), min, max);
    btBroadphaseProxy* handle = m_Broadphase.createProxy(min, max, shape.getShapeType(), object.get(), StaticGroup,
                                                         ~StaticGroup, &m_Dispatcher);
    FileAsStill(m_Broadphase, *static_cast<btDbvtProxy*>(handle));
    object->setBroadphaseHandle(handle);
}

void Solver::RemoveStatic(ColliderProxy& proxy) {
    if (!proxy.StaticObject)
        return;
    WakeBodiesAt(*proxy.StaticObject->getBroadphaseHandle());
    m_Broadphase.destroyProxy(proxy.StaticObject->getBroadphaseHandle(), &m_Dispatcher);
    proxy.StaticObject.reset();
    proxy.StaticShape.reset();
}

/// What rested on something that goes away has to fall.
void Solver::WakeBodiesAt(const btBroadphaseProxy& place) {
    struct Waker final : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* found) override {
            if (found != Leaving)
                static_cast<btCollisionObject*>(found->m_clientObject)->activate();
            return true;
        }
        const btBroadphaseProxy* Leaving = nullptr;
    } waker;
    waker.Leaving = &place;
    m_Broadphase.aabbTest(place.m_aabbMin, place.m_aabbMax, waker);
}

} // namespace Drovik::Engine
