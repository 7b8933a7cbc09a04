#include "engine/physics/world/Triggers.h"

#include "engine/physics/world/PhysicsWorld.h"

namespace Drovik::Engine {

TriggerEvents& TriggerTracker::Listen(ColliderProxy& proxy) {
    m_Listeners.Add(proxy.Listening);
    return proxy.Events;
}

void TriggerTracker::Report(PhysicsWorld& world) {
    world.FileColliders();
    Overlaps found;
    m_Listeners.ForEach([&](ColliderProxy& proxy) {
        if (proxy.IsFiled() && proxy.Events.HaveSubscribers())
            FindAround(world, proxy, found);
    });
    world.Bodies.ForEach([&](const BodyState& body) {
        if (!body.Events.HaveSubscribers())
            return;
        for (ColliderProxy* proxy : body.Colliders)
            FindAround(world, *proxy, found);
    });

    EndIf([&](const PairKey& key) { return !found.contains(key); });
    for (const auto& [key, overlap] : found)
        Begin(key, overlap);
}

void TriggerTracker::EndOverlapsOf(const ColliderProxy& proxy) {
    if (proxy.OverlapCount > 0)
        EndIf([&](const PairKey& key) { return key.first == proxy.Id || key.second == proxy.Id; });
}

void TriggerTracker::FindAround(PhysicsWorld& world, ColliderProxy& listener, Overlaps& found) {
    const LayerMask layers = world.LayerMatrix[listener.Layer] & listener.Owner.WatchedLayers;
    const LayerMask solids = listener.IsTrigger ? layers : 0;
    const LayerMask statics = listener.Body ? layers : 0;
    const Selection selection{{solids & statics, statics, solids, layers}};

    world.Refresh(listener);
    world.IndexFor(selection).ForEachIn(listener.Box, selection, [&](const ColliderProxy& other) {
        if (world.CanMeet(listener, other) && listener.Box.Intersects(other.Box) &&
            Geometry::Overlap(listener.Placed, other.Placed))
            found.try_emplace(KeyOf(listener, other),
                              Overlap{{listener.Owner, other.Owner}, {listener.Body, other.Body}});
    });
}

// A subscriber may disable either collider, and so end an overlap in the middle of its own beginning.
void TriggerTracker::Begin(const PairKey& key, const Overlap& overlap) {
    if (!overlap.Colliders[0]->IsActive() || !overlap.Colliders[1]->IsActive() ||
        !m_Overlaps.try_emplace(key, overlap).second)
        return;
    for (const Ref<Collider>& collider : overlap.Colliders)
        ++collider->Proxy().OverlapCount;
    for (int audience = 0; audience < Overlap::Audiences && m_Overlaps.contains(key); ++audience) {
        ++m_Overlaps.at(key).Told;
        overlap.Tell(audience, &TriggerEvents::Enter);
    }
}

void TriggerTracker::EndIf(const std::function<bool(const PairKey&)>& isOver) {
    std::vector<Overlap> ended;
    std::erase_if(m_Overlaps, [&](const auto& entry) {
        if (!isOver(entry.first))
            return false;
        ended.push_back(entry.second);
        return true;
    });
    for (const Overlap& overlap : ended) {
        for (const Ref<Collider>& collider : overlap.Colliders)
            --collider->Proxy().OverlapCount;
        for (int audience = 0; audience < overlap.Told; ++audience)
            overlap.Tell(audience, &TriggerEvents::Exit);
    }
}

void TriggerTracker::Overlap::Tell(int audience, Event<Collider&> TriggerEvents::* event) const {
    const int side = audience % 2;
    Collider& other = *Colliders[1 - side];
    if (audience < 2)
        (Colliders[side]->Proxy().Events.*event).Raise(other);
    else if (Bodies[side])
        (Bodies[side]->State().Events.*event).Raise(other);
}

} // namespace Drovik::Engine
