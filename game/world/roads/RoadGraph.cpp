/*
 * Loads the road network and keeps one route on it up to date. `Load` links the nodes and files
 * them in the world's cells. A request first gathers the nodes near its ends from those cells,
 * then passes a job to `RunInTurn`; on the worker the job picks the nearest nodes and lets the
 * route search join them. The jobs share one search state and one result, so `Run` admits them one
 * at a time by number.
 */
#include "game/world/roads/RoadGraph.h"

#include "game/data/DataFile.h"
#include "game/world/stream/WorldStream.h"

namespace Drovik {
namespace {

using Engine::Task;
using NodeList = std::vector<const RoadNode*>;

/// The places in a row of the roads file.
enum Column { Id, East, North, Height, Type, Links };

// Needs the whole of `byId`, as a link may lead to a node further down the file.
void ParseLinks(RoadNode& node, const Json& targets, const std::unordered_map<int, RoadNode*>& byId) {
    for (const Json& id : targets.get_ref<const Json::array_t&>()) {
        const auto target = byId.find(As<int>(id));
        if (target == byId.end())
            throw Error("A road leads to the unknown node {}", AsText(id));
        const Vector3 way = target->second->Position - node.Position;
        node.Links.push_back({target->second, Math::Length(way)});
        // Each link adds its share of the mean: one link east and one north give (0.5, 0, 0.5),
        // while links straight east and straight west cancel out to zero.
        node.Direction += Math::Normalize(way) / static_cast<float>(targets.size());
    }
}

std::vector<RoadNode> CreateNodes(const Json& rows) {
    // Made at full size at once, because `byId` and the links point into it and growing would move
    // the nodes. Moving the whole vector later leaves those pointers good.
    std::vector<RoadNode> nodes(rows.size());
    std::unordered_map<int, RoadNode*> byId;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Json& row = rows[i];
        // The file's order is east, north, height, while y is the height here, so the last two
        // change places.
        nodes[i] = {.Position = {As<float>(row.at(East)), As<float>(row.at(Height)), As<float>(row.at(North))},
                    .Type = As<int>(row.at(Type)),
                    .Index = i};
        if (!byId.emplace(As<int>(row.at(Id)), &nodes[i]).second)
            throw Error("The road node {} is there twice", AsText(row.at(Id)));
    }
    for (RoadNode& node : nodes)
        ParseLinks(node, rows[node.Index].at(Links), byId);
    return nodes;
}

/// Gathered on the main thread, which is the one that changes the cells.
NodeList NodesAround(const Vector3& position) {
    NodeList nodes;
    // A position outside the world gives an empty list, and with it no nearest node.
    if (!WorldStream::IsValidPosition(position))
        return nodes;
    const CellID center = WorldStream::GetWorldCellID(position);
    for (const auto& cell : WorldStream::Cells()->GetNearestCells(center, RoadGraph::DistanceToFindNearestNode))
        nodes.insert(nodes.end(), cell->NavigationNodes.begin(), cell->NavigationNodes.end());
    return nodes;
}

/// Passes over the nodes that lead against `forward`; a zero one passes over none.
const RoadNode* GetNearestNode(const NodeList& nodes, const Vector3& position, const Vector3& forward) {
    constexpr float MaxAngle = 120;
    const RoadNode* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const RoadNode* node : nodes) {
        // Squared lengths sort the same way as lengths and need no square root.
        const float distance = Math::SqrLength(node->Position - position);
        if (distance < bestDistance && Math::Angle(forward, node->Direction) <= MaxAngle) {
            best = node;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

Task<> RoadGraph::Load() {
    const auto file = co_await LoadDataFile("Assets/Data/Roads.json", Json::value_t::array);
    // `Nodes` comes before `Search` in the struct, so the search is sized for the nodes just read.
    // The stream gets its references only after this, when the nodes are in their final place.
    m_Network = std::make_shared<Network>(CreateNodes(file->Root));
    for (const RoadNode& node : m_Network->Nodes)
        WorldStream::AddNavigationNode(node, node.Position);
}

Task<NavigationPath> RoadGraph::GetPath(Vector3 start, Vector3 end, Vector3 forward) {
    // The captures are filled here, before the job goes to the worker, which mustn't read the
    // cells.
    return RunInTurn([=, nearStart = NodesAround(start), nearEnd = NodesAround(end)](Network& network) {
        const RoadNode* first = GetNearestNode(nearStart, start, forward);
        // The end has no heading to respect.
        const RoadNode* last = GetNearestNode(nearEnd, end, Vector3(0));
        // Without both ends there is nothing to search, and the route that there was still stands.
        network.ResultPath.HaveChanges = first && last;
        // Counts as a change even if no way was found. `EndNode` is then set with an empty route,
        // which makes `UpdatePath` search again.
        if (network.ResultPath.HaveChanges)
            network.ResultPath = {last, network.Search.FindPath(*first, *last), true};
    });
}

Task<NavigationPath> RoadGraph::UpdatePath(Vector3 start, Vector3 forward) {
    return RunInTurn([=, nearStart = NodesAround(start)](Network& network) {
        NavigationPath& path = network.ResultPath;
        const RoadNode* nearest = GetNearestNode(nearStart, start, forward);
        // Nothing to do while the nearest node is still the first of the route, or before there is
        // an end to go to.
        path.HaveChanges = nearest && path.EndNode && (path.Nodes.empty() || path.Nodes.front() != nearest);
        if (!path.HaveChanges)
            return;
        // With the route A, B, C, D and C nearest, A and B go and C becomes the first. A nearest
        // node that isn't on the route means a new search.
        if (const auto reached = std::ranges::find(path.Nodes, nearest); reached != path.Nodes.end())
            path.Nodes.erase(path.Nodes.begin(), reached);
        else
            path.Nodes = network.Search.FindPath(*nearest, *path.EndNode);
    });
}

Task<NavigationPath> RoadGraph::RunInTurn(std::function<void(Network&)> work) {
    // The caller gets a task of its own, so that cancelling it can't cost a running job its turn.
    co_return co_await Run(std::move(work));
}

Task<NavigationPath> RoadGraph::Run(std::function<void(Network&)> work) {
    // The first requests get 0, 1 and 2; number 2 waits until two have finished.
    const uint64_t turn = m_RequestCount++;
    co_await Engine::WaitUntil([&] { return m_FinishedCount == turn; });
    // Counts up on an exception from the job too. A turn that was never passed on would hold up
    // every later request.
    const ScopeExit passOn([this] { ++m_FinishedCount; });
    // The job shares ownership of the network, so that can't go while it runs. The route is copied
    // inside the job, before the next one can change it.
    co_return co_await Engine::RunJob([network = m_Network, work = std::move(work)] {
        work(*network);
        return network->ResultPath;
    });
}

} // namespace Drovik
