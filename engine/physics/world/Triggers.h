#pragma once

#include "engine/physics/world/ColliderProxy.h"

#include <map>

namespace Drovik::Engine {

class PhysicsWorld;

/// Raises the trigger events. It searches only around the colliders and bodies that somebody listens to.
class TriggerTracker {
public:
    TriggerEvents& Listen(ColliderProxy& proxy);

    /// After a simulation.
    void Report(PhysicsWorld& world);
    /// Ends the overlaps of a collider that is leaving the world.
    void EndOverlapsOf(const ColliderProxy& proxy);

private:
    struct Overlap {
        /// Each collider is told, and each body.
        static constexpr int Audiences = 4;

        void Tell(int audience, Event<Collider&> TriggerEvents::* event) const;

        std::array<Ref<Collider>, 2> Colliders;
        std::array<Ref<Rigidbody>, 2> Bodies; ///< as of the enter, so that the same ones get the exit
        int Told = 0;                         ///< how many audiences have had the enter
    };
    using Overlaps = std::map<PairKey, Overlap>;
    using Finding = std::pair<PairKey, Overlap>;

    void FindAround(PhysicsWorld& world, ColliderProxy& listener);
    void Begin(const PairKey& key, const Overlap& overlap);
    /// Whether any ended.
    bool EndIf(const std::function<bool(const PairKey&)>& isOver);

    Worklist<ColliderProxy> m_Listeners;
    Overlaps m_Overlaps;
    std::vector<Finding> m_Found; ///< by this report, each pair once and in key order; it keeps its memory
    uint32_t m_Report = 0;        ///< a count of reports
};

} // namespace Drovik::Engine
