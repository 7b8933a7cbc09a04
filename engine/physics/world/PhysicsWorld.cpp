/*
 * Gathers changes to colliders and bodies on worklists and settles them in one go when a query or
 * a step needs the result. A noted collider waits on m_Unfiled until FileColliders gives it its
 * body, layer, trigger flag and index entry; a solid one then waits again, on its body's list or
 * on m_UnsolvedStatics, for the solver. Simulate runs this chain in a fixed order at each step:
 * file, place statics, let the bodies catch up and accelerate, solve, take the results back, and
 * only then report contacts and triggers.
 */
#include "engine/physics/world/PhysicsWorld.h"

#include "engine/scene/SceneLocal.h"

namespace Drovik::Engine {
namespace {

SceneLocal<PhysicsWorld> s_World;

// The nearest active body on the object or above it. An inactive one is passed over, so a collider
// beneath it goes to the next active body further up, or counts as static if there is none.
Rigidbody* BodyOver(const SceneObject* object) {
    for (; object; object = object->Parent()) {
        if (Rigidbody* body = object->Get<Rigidbody>(); body && body->IsActive())
            return body;
    }
    return nullptr;
}

} // namespace

PhysicsWorld& PhysicsWorld::Get() {
    return *s_World;
}

PhysicsWorld::PhysicsWorld() {
    LayerMatrix.fill(AllLayers);
    Scene& scene = Scene::Current();
    scene.On(Phase::BeginStep).Subscribe(*this, [this] { Bodies.ForEach(std::mem_fn(&BodyState::BeginStep)); });
    scene.On(Phase::Simulate).Subscribe(*this, &PhysicsWorld::Simulate);
    scene.On(Phase::Interpolate).Subscribe(*this, [this] {
        Bodies.ForEach([fraction = Time::StepFraction()](BodyState& body) { body.Interpolate(fraction); });
    });
}

void PhysicsWorld::Add(BodyState& body) {
    Bodies.Add(body.Active);
    body.NoteReshaped();
    body.Owner.WakeUp();
    for (const Collider* collider : body.Owner.Object().GetAllInChildren<Collider>()) {
        if (collider->IsActive())
            NoteRefiled(collider->Proxy());
    }
}

void PhysicsWorld::Remove(BodyState& body) {
    body.Active.Unlink();
    Solver.Remove(*body.Native);
    // Unfile erases the proxy from this very list, which is what ends the loop. Each proxy is then
    // queued, so that the next filing finds it another body or makes it static.
    while (!body.Colliders.empty()) {
        ColliderProxy& proxy = *body.Colliders.back();
        Unfile(proxy);
        NoteRefiled(proxy);
    }
}

void PhysicsWorld::NoteMoved(ColliderProxy& proxy) {
    m_Index.NoteMoved(proxy);
    if (!proxy.IsTrigger)
        (proxy.Body ? proxy.Body->State().Unsolved : m_UnsolvedStatics).Add(proxy.Unsolved);
}

void PhysicsWorld::Remove(ColliderProxy& proxy) {
    // It leaves the list first, as the next drain would otherwise file a collider that is gone.
    proxy.Unfiled.Unlink();
    Unfile(proxy);
    Triggers.EndOverlapsOf(proxy);
}

void PhysicsWorld::FileColliders() {
    m_Unfiled.Drain([this](ColliderProxy& proxy) { File(proxy); });
}

void PhysicsWorld::File(ColliderProxy& proxy) {
    const SceneObject& object = proxy.Owner.Object();
    Rigidbody* body = BodyOver(&object);
    // If nothing here differs, the proxy keeps its index entry and is only marked as moved.
    // Otherwise Unfile has to run before the fields are overwritten, as it reads the old body and
    // trigger flag.
    if (!proxy.IsFiled() || body != proxy.Body || object.Layer() != proxy.Layer ||
        proxy.Owner.IsTrigger() != proxy.IsTrigger) {
        Unfile(proxy);
        proxy.Body = body;
        proxy.Layer = object.Layer();
        proxy.IsTrigger = proxy.Owner.IsTrigger();
        m_Index.Add(proxy);
        if (body) {
            body->State().Colliders.push_back(&proxy);
            if (!proxy.IsTrigger)
                body->State().NoteReshaped();
        }
    }
    NoteMoved(proxy);
}

void PhysicsWorld::Unfile(ColliderProxy& proxy) {
    if (!proxy.IsFiled())
        return;
    m_Index.Remove(proxy);
    Solver.RemoveStatic(proxy);
    proxy.Unsolved.Unlink();
    if (Rigidbody* body = std::exchange(proxy.Body, nullptr)) {
        std::erase(body->State().Colliders, &proxy);
        if (!proxy.IsTrigger) {
            body->State().NoteReshaped();
            body->WakeUp();
        }
    }
}

void PhysicsWorld::Refresh(ColliderProxy& proxy) {
    FileColliders();
    if (proxy.Stale.IsLinked())
        m_Index.Refresh(proxy);
}

const ColliderIndex& PhysicsWorld::IndexFor(const Selection& selection) {
    FileColliders();
    m_Index.Refresh(selection);
    return m_Index;
}

bool PhysicsWorld::CanMeet(const ColliderProxy& a, const ColliderProxy& b) const {
    // Two static colliders both have a null body and so never meet. Only the matrix row and the
    // ignore list of `a` are read, so swapping the arguments can change the answer.
    return a.Body != b.Body && (LayerMatrix[a.Layer] & MaskOf(b.Layer)) &&
           std::ranges::find(a.Ignored, &b.Owner, &Ref<Collider>::Get) == a.Ignored.end();
}

std::optional<RaycastHit> PhysicsWorld::Cast(const Shape& shape, Sweep sweep, const QueryFilter& filter) {
    const Selection selection = Selection::Of(filter);
    std::optional<RaycastHit> nearest;
    IndexFor(selection).ForEachAlong(shape.Box(), sweep, selection, [&](const ColliderProxy& proxy) {
        if (filter.Skip && filter.Skip(proxy.Owner))
            return;
        if (const auto hit = Geometry::Cast(shape, sweep, proxy.Placed, Geometry::StartInside::Ignore)) {
            // Each hit shortens the sweep for the tests that follow: after a hit at 40 of 100, a
            // collider at 60 is out of reach, and one at 25 replaces the hit.
            sweep.Distance = hit->Distance;
            nearest = proxy.Report(*hit);
        }
    });
    return nearest;
}

void PhysicsWorld::Simulate() {
    const float seconds = Time::FixedDeltaTime();
    // Filing comes first, as it is what puts new and changed statics on the list drained next.
    FileColliders();
    m_UnsolvedStatics.Drain([this](ColliderProxy& proxy) { Solver.PlaceStatic(proxy); });
    Bodies.ForEach(std::mem_fn(&BodyState::CatchUp));
    BeforeSolving.Raise();
    Bodies.ForEach([&](BodyState& body) { body.Accelerate(seconds); });

    Solver.Step(seconds);

    Bodies.ForEach(std::mem_fn(&BodyState::TakeResult));
    AfterSolving.Raise();
    Contacts.Report();
    Triggers.Report(*this);
}

} // namespace Drovik::Engine
