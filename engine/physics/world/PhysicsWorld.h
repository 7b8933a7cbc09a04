#pragma once

#include "engine/async/Time.h"
#include "engine/physics/world/BodyState.h"
#include "engine/physics/world/ColliderIndex.h"
#include "engine/physics/world/Contacts.h"
#include "engine/physics/world/Solver.h"
#include "engine/physics/world/Triggers.h"

namespace Drovik::Engine {

/// The scene's colliders and bodies. A change is only noted; the work is done when a query or a step depends on it.
class PhysicsWorld final : public Trackable {
public:
    static PhysicsWorld& Get();

    PhysicsWorld();

    void Add(BodyState& body);
    void Remove(BodyState& body);

    /// The collider is new, or its body, layer or trigger flag may have changed.
    void NoteRefiled(ColliderProxy& proxy) { m_Unfiled.Add(proxy.Unfiled); }
    /// Its pose or its measures changed.
    void NoteMoved(ColliderProxy& proxy);
    void Remove(ColliderProxy& proxy);

    /// Gives every collider its body and its place in the index.
    void FileColliders();
    /// Brings one active collider's shape up to date.
    void Refresh(ColliderProxy& proxy);
    /// The index, with the selected colliders up to date.
    const ColliderIndex& IndexFor(const Selection& selection);

    bool CanMeet(const ColliderProxy& a, const ColliderProxy& b) const;
    std::optional<RaycastHit> Cast(const Shape& shape, Sweep sweep, const QueryFilter& filter);

    std::array<LayerMask, LayerCount> LayerMatrix; ///< for each layer, those that it meets
    Worklist<BodyState> Bodies;
    Engine::Solver Solver;
    ContactTracker Contacts;
    TriggerTracker Triggers;
    /// For joints, around each simulation.
    Event<> BeforeSolving, AfterSolving;

private:
    void File(ColliderProxy& proxy);
    void Unfile(ColliderProxy& proxy);
    void Simulate();

    ColliderIndex m_Index;
    Worklist<ColliderProxy> m_Unfiled;
    Worklist<ColliderProxy> m_UnsolvedStatics;
};

} // namespace Drovik::Engine
