/*
 * Checks route finding on road graphs that each test writes as a file and loads. Routes are
 * compared with the lengths of an independent all-pairs calculation, or with the expected node
 * numbers on small graphs. The graph remembers its last route and goal, so in the driver's test
 * each request builds on the one before. Limits and malformed files are covered at the end.
 */
#include "engine/assets/Catalog.h"
#include "engine/base/Json.h"
#include "game/world/World.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempFolder.h"

#include <random>

namespace Drovik {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class RoadGraphThreads : public Testing::SceneTest {
protected:
    void Load(std::string_view rows) {
        Files::Write(m_Folder / "Roads.json", rows);
        Engine::Catalog::Add("Assets/Data/Roads.json", m_Folder / "Roads.json");
        Await(Roads.Load());
    }

    // Reduces a route to node numbers, which stay readable when a comparison fails.
    static std::vector<size_t> Indices(const NavigationPath& path) {
        std::vector<size_t> indices;
        for (const RoadNode* node : path.Nodes)
            indices.push_back(node->Index);
        return indices;
    }

    RoadGraph& Roads = World::RoadGraph();

private:
    Testing::TempFolder m_Folder;
};

TEST_F(RoadGraphThreads, OverlappingRequestsGetTheShortestRoutes) {
    constexpr int Count = 120;
    constexpr float Unreachable = std::numeric_limits<float>::infinity();
    // The fixed seed gives the same graph on every run.
    std::mt19937 random(7);
    std::vector<Vector3> places(Count);
    for (Vector3& place : places)
        place = Vector3(random() % 2000, random() % 40, random() % 2000);

    Json rows;
    std::vector shortest(Count, std::vector(Count, Unreachable));
    for (int from = 0; from < Count; ++from) {
        // Each node gets up to three one-way links. A link may repeat or lead back to its own
        // node, which the search has to bear.
        std::vector<int> links(random() % 4);
        for (int& to : links) {
            to = static_cast<int>(random() % Count);
            shortest[from][to] = Math::Distance(places[from], places[to]);
        }
        shortest[from][from] = 0;
        // A row holds x, z and then y, so the height comes after both ground coordinates.
        rows.push_back(Json::array({from, places[from].x, places[from].z, places[from].y, 0, links}));
    }
    // The Floyd-Warshall method: after each round the table holds the shortest ways that pass only
    // through nodes up to `via`. This loop must stay the outermost for that to be true. Infinity
    // plus any length stays infinity, so unreachable pairs remain marked.
    for (int via = 0; via < Count; ++via) {
        for (std::vector<float>& from : shortest) {
            for (int to = 0; to < Count; ++to)
                from[to] = std::min(from[to], from[via] + shortest[via][to]);
        }
    }
    Load(ToText(rows));

    std::vector<std::tuple<int, int, Engine::Task<NavigationPath>>> requests;
    for (int from = 0; from < Count; ++from) {
        const int to = static_cast<int>(random() % Count);
        // Cancels the opposite route right away, to show that an abandoned request does not
        // disturb those around it.
        Roads.GetPath(places[to], places[from], {}).Cancel();
        requests.emplace_back(from, to, Roads.GetPath(places[from], places[to], {}));
    }
    int found = 0;
    for (const auto& [from, to, request] : requests) {
        const auto nodes = Await(request).Nodes;
        // A route is empty exactly when the table has no way between the two places.
        ASSERT_EQ(nodes.empty(), shortest[from][to] == Unreachable);
        if (nodes.empty())
            continue;
        ++found;
        float length = 0;
        for (size_t i = 1; i < nodes.size(); ++i)
            length += Math::Distance(nodes[i - 1]->Position, nodes[i]->Position);
        // Lengths are compared instead of nodes, and the margin absorbs the rounding of sums made
        // in another order.
        EXPECT_NEAR(length, shortest[from][to], 0.05f);
    }
    // Without this the test could pass on a graph where hardly any pair is connected.
    EXPECT_GT(found, Count / 5);
}

TEST_F(RoadGraphThreads, ARouteFollowsTheDriver) {
    // A lane eastwards, and beside its start one westwards that turns into it.
    Load("[[0, 0,0,0, 0, [1]], [1, 50,0,0, 0, [2]], [2, 100,0,0, 0, [3]], [3, 150,0,0, 0, []], [4, 50,9,0, 0, [0]]]");
    const Vector3 east = Math::Right, goal(150, 0, 0);
    EXPECT_THAT(Indices(Await(Roads.GetPath({0, 0, 0}, goal, east))), ElementsAre(0, 1, 2, 3));
    EXPECT_FALSE(Await(Roads.UpdatePath({10, 0, 0}, east)).HaveChanges);
    // Node 4 at {50, 0, 9} is only 1 away, but its lane leads west; for a driver heading east the
    // route starts at node 1, 8 away.
    EXPECT_THAT(Indices(Await(Roads.UpdatePath({50, 0, 8}, east))), ElementsAre(1, 2, 3));
    // The same choice the other way round: heading west, node 4 wins over node 1 right under the
    // driver.
    EXPECT_THAT(Indices(Await(Roads.UpdatePath({50, 0, 0}, -east))), ElementsAre(4, 0, 1, 2, 3));

    // A goal far from every road has no node to end at: the route that there was stays.
    const NavigationPath kept = Await(Roads.GetPath({0, 0, 0}, {5000, 0, 0}, east));
    EXPECT_FALSE(kept.HaveChanges);
    EXPECT_THAT(Indices(kept), ElementsAre(4, 0, 1, 2, 3));
    // The failed request has not replaced the goal either, so the update still leads to node 3.
    EXPECT_THAT(Indices(Await(Roads.UpdatePath({0, 0, 0}, east))), ElementsAre(0, 1, 2, 3));
}

TEST_F(RoadGraphThreads, ASearchThatOpensTooManyNodesGivesUpCleanly) {
    Json rows = ParseJson("[[0, 0,0,0, 0, []], [1, 9,0,0, 0, [2]]]");
    // Makes MaxOpenNodes + 1 nodes, ids 2 to MaxOpenNodes + 2, and links node 0 to each, so that
    // opening node 0 alone exceeds the limit by one.
    for (size_t id = 2; id < RouteSearch::MaxOpenNodes + 3; ++id) {
        rows.push_back(Json::array({id, 50, id, 0, 0, Json::array()}));
        rows[0][5].push_back(id);
    }
    Load(ToText(rows));
    EXPECT_THAT(Await(Roads.GetPath({0, 0, 0}, {50, 0, 2}, {})).Nodes, IsEmpty());
    // Node 1 has a single link, to node 2, and the search that gave up before must have left
    // nothing that spoils this one.
    EXPECT_THAT(Indices(Await(Roads.GetPath({9, 0, 0}, {50, 0, 2}, {}))), ElementsAre(1, 2));
}

TEST_F(RoadGraphThreads, ABadFileFailsTheLoad) {
    // In turn: no array at the top, a row without links, a link to a node that does not exist, and
    // the same id twice.
    for (const char* rows : {"{}", "[[0, 0,0,0, 0]]", "[[0, 0,0,0, 0, [1]]]", "[[0, 0,0,0, 0, []], [0, 1,0,0, 0, []]]"})
        EXPECT_ANY_THROW(Load(rows)) << rows;
}

} // namespace
} // namespace Drovik
