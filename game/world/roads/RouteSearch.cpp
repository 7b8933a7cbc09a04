/*
 * Finds the shortest way between two nodes by A*, with the straight distance to the end as the
 * estimate. The records and the queue are kept from one search to the next, so an object can run
 * only one search at a time.
 */
#include "game/world/roads/RouteSearch.h"

#include <algorithm>

namespace Drovik {

std::vector<const RoadNode*> RouteSearch::FindPath(const RoadNode& start, const RoadNode& end) {
    Reset();
    Reach(start, nullptr, 0, 0);
    // Gives up with an empty route when no open node is left or too many are open at once.
    while (m_OpenCount > 0 && m_OpenCount <= MaxOpenNodes) {
        const RoadNode& node = TakeBest();
        if (&node == &end)
            return BuildPath(end);
        for (const auto& [next, distance] : node.Links) {
            if (const float cost = m_Visits[node.Index].Cost + distance; cost < m_Visits[next->Index].Cost)
                Reach(*next, &node, cost, Math::Distance(next->Position, end.Position));
        }
    }
    return {};
}

void RouteSearch::Reset() {
    // Clears only what the last search touched, which spares a pass over the whole network.
    for (const size_t index : m_UsedNodes)
        m_Visits[index] = {};
    m_UsedNodes.clear();
    m_Queue.clear();
    m_OpenCount = 0;
}

void RouteSearch::Reach(const RoadNode& node, const RoadNode* previous, float cost, float estimate) {
    Visit& visit = m_Visits[node.Index];
    // A node that is already open isn't counted twice. Its older queue entry stays behind for
    // `TakeBest` to pass over.
    if (!visit.IsOpen) {
        ++m_OpenCount;
        m_UsedNodes.push_back(node.Index);
    }
    visit = {previous, cost, true};
    m_Queue.push_back({cost + estimate, &node});
    std::push_heap(m_Queue.begin(), m_Queue.end());
}

const RoadNode& RouteSearch::TakeBest() {
    for (;;) {
        std::pop_heap(m_Queue.begin(), m_Queue.end());
        const RoadNode& node = *m_Queue.back().Node;
        m_Queue.pop_back();
        // A node queued at 12 and again at 9 is taken at 9; the entry at 12 then finds it closed
        // and is dropped. The queue can't run dry here, since every open node has an entry and the
        // caller has checked that one is open.
        if (std::exchange(m_Visits[node.Index].IsOpen, false)) {
            --m_OpenCount;
            return node;
        }
    }
}

std::vector<const RoadNode*> RouteSearch::BuildPath(const RoadNode& end) const {
    std::vector<const RoadNode*> nodes;
    // The start has no previous node, which ends the walk back from the end.
    for (const RoadNode* node = &end; node; node = m_Visits[node->Index].Previous)
        nodes.push_back(node);
    std::ranges::reverse(nodes);
    return nodes;
}

} // namespace Drovik
