#pragma once

#include "game/world/roads/RoadNode.h"

namespace Drovik {

/// A* over the road nodes. Its cost depends on the nodes that it reaches, not on the size of the graph.
class RouteSearch {
public:
    /// A search with more nodes than this waiting at once gives up.
    static constexpr size_t MaxOpenNodes = 512;

    explicit RouteSearch(size_t nodeCount) : m_Visits(nodeCount) { m_Queue.reserve(MaxOpenNodes); }

    /// The shortest route; empty if there is none.
    std::vector<const RoadNode*> FindPath(const RoadNode& start, const RoadNode& end);

private:
    struct Visit {
        const RoadNode* Previous = nullptr;
        float Cost = std::numeric_limits<float>::infinity();
        bool IsOpen = false;
    };

    struct Candidate {
        float Priority;
        const RoadNode* Node;

        bool operator<(const Candidate& other) const { return Priority > other.Priority; } // the heap's top is least
    };

    void Reset();
    void Reach(const RoadNode& node, const RoadNode* previous, float cost, float estimate);
    const RoadNode& TakeBest();
    std::vector<const RoadNode*> BuildPath(const RoadNode& end) const;

    std::vector<Visit> m_Visits; ///< by node index
    std::vector<size_t> m_UsedNodes;
    std::vector<Candidate> m_Queue; ///< a heap; a node that is reached more cheaply leaves a stale entry behind
    size_t m_OpenCount = 0;
};

} // namespace Drovik
