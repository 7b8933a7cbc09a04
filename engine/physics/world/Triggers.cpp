#include "engine/physics/world/Triggers.h"

#include "engine/physics/world/PhysicsWorld.h"

namespace Drovik::Engine {

namespace {

/// What a collider looks for around itself.
Selection SearchOf(const PhysicsWorld& world, const ColliderProxy& proxy) {
    const LayerMask layers = world.LayerMatrix[proxy.Layer] & proxy.Owner.WatchedLayers;
    const LayerMask solids = proxy.IsTrigger ? layers : 0;
    const LayerMask statics = proxy.Body ? layers : 0;
    return {{solids & statics, statics, solids, layers}};
}

bool Selects(const Selection& selection, const ColliderProxy& proxy) {
    const int kind = (proxy.Body ? Selection::BodySolid : Selection::StaticSolid) + proxy.IsTrigger;
    return (selection.Layers[kind] & MaskOf(proxy.Layer)) != 0;
}

} // namespace

TriggerEvents& TriggerTracker::Listen(ColliderProxy& proxy) {
    m_Listeners.Add(proxy.Listening);
    return proxy.Events;
}

void TriggerTracker::Report(PhysicsWorld& world) {
    world.FileColliders();
    ++m_Report;
    m_Found.clear();
    m_Listeners.ForEach([&](ColliderProxy& proxy) {
        if (proxy.IsFiled() && proxy.Events.HaveSubscribers())
            FindAround(world, proxy);
    });
    world.Bodies.ForEach([&](const BodyState& body) {
        if (!body.Events.HaveSubscribers())
            return;
        for (ColliderProxy* proxy : body.Colliders)
            FindAround(world, *proxy);
    });
    // Of a pair found twice, the first finding counts. The colliders look in the order that they came, which often
    // leaves the list in order already.
    if (!std::ranges::is_sorted(m_Found, {}, &Finding::first))
        std::ranges::stable_sort(m_Found, {}, &Finding::first);
    const auto repeated = std::ranges::unique(m_Found, {}, &Finding::first);
    m_Found.erase(repeated.begin(), repeated.end());

    // One walk along both in key order: what was known and isn't found ends, and what is found and wasn't known
    // begins. An exit's subscriber may end others, and then each that is found is offered again, as it may have been
    // among them.
    std::vector<const Finding*> begun;
    auto next = m_Found.cbegin();
    const bool anyEnded = EndIf([&](const PairKey& key) {
        for (; next != m_Found.cend() && next->first < key; ++next)
            begun.push_back(&*next);
        const bool lasts = next != m_Found.cend() && next->first == key;
        next += lasts;
        return !lasts;
    });
    for (; next != m_Found.cend(); ++next)
        begun.push_back(&*next);
    if (anyEnded) {
        for (const auto& [key, overlap] : m_Found)
            Begin(key, overlap);
    } else {
        for (const Finding* finding : begun)
            Begin(finding->first, finding->second);
    }
}

void TriggerTracker::EndOverlapsOf(const ColliderProxy& proxy) {
    if (proxy.OverlapCount > 0)
        EndIf([&](const PairKey& key) { return key.first == proxy.Id || key.second == proxy.Id; });
}

void TriggerTracker::FindAround(PhysicsWorld& world, ColliderProxy& listener) {
    const Selection selection = SearchOf(world, listener);
    world.Refresh(listener);
    world.IndexFor(selection).ForEachIn(listener.Box, selection, [&](const ColliderProxy& other) {
        // The other may have looked at this pair from its side already, as the sea does at each boat that watches it.
        const bool seen =
            other.SearchedIn == m_Report && Selects(SearchOf(world, other), listener) && world.CanMeet(other, listener);
        if (!seen && world.CanMeet(listener, other) && listener.Box.Intersects(other.Box) &&
            Geometry::Overlap(listener.Placed, other.Placed))
            m_Found.emplace_back(KeyOf(listener, other),
                                 Overlap{{listener.Owner, other.Owner}, {listener.Body, other.Body}});
    });
    listener.SearchedIn = m_Report;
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

bool TriggerTracker::EndIf(const std::function<bool(const PairKey&)>& isOver) {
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
    return !ended.empty();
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
