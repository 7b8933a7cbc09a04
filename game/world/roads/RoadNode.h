#pragma once

#include "engine/math/Vector.h"

#include <vector>

namespace Drovik {

struct RoadNode;

struct RoadNodeLink {
    const RoadNode* Node;
    float Distance; ///< metres
};

/// A point of the road network. It never changes after loading, so any thread may read it.
struct RoadNode {
    Vector3 Position;
    Vector3 Direction; ///< the mean of the unit vectors along its links
    int Type = 0;
    std::vector<RoadNodeLink> Links; ///< outgoing
    size_t Index = 0;                ///< its place among the graph's nodes
};

struct NavigationPath {
    const RoadNode* EndNode = nullptr;
    std::vector<const RoadNode*> Nodes; ///< from start to end; empty if there is no route
    bool HaveChanges = false;           ///< the last operation changed the route
};

} // namespace Drovik
