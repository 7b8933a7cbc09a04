#pragma once

#include "engine/async/Task.h"
#include "game/world/roads/RouteSearch.h"

namespace Drovik {

/// The road network and the one route on it. Requests run on a worker, one after another in the order they were made,
/// and each yields a copy of the route as it left it.
class RoadGraph final : public Engine::TaskOwner {
public:
    static constexpr float DistanceToFindNearestNode = 500;

    ~RoadGraph() { EndTasks(); }

    /// The loading step. It files the nodes in the world's cells.
    Engine::Task<> Load();

    /// From the node nearest to `start` that doesn't lead against `forward`, to the node nearest to `end`. Where
    /// either end has no node near it, the route stays as it was.
    Engine::Task<NavigationPath> GetPath(Vector3 start, Vector3 end, Vector3 forward);
    /// Drops the part of the route that lies behind, or finds a new one if `start` has left it.
    Engine::Task<NavigationPath> UpdatePath(Vector3 start, Vector3 forward);

private:
    /// What a job works on, and keeps alive.
    struct Network {
        std::vector<RoadNode> Nodes;
        RouteSearch Search{Nodes.size()};
        NavigationPath ResultPath;
    };

    Engine::Task<NavigationPath> RunInTurn(std::function<void(Network&)> work);
    Engine::Task<NavigationPath> Run(std::function<void(Network&)> work);

    std::shared_ptr<Network> m_Network = std::make_shared<Network>();
    uint64_t m_RequestCount = 0, m_FinishedCount = 0;
};

} // namespace Drovik
