/*
 * Lays nodes along the streets between the blocks, five steps to a block, and links neighbours
 * both ways. A link is an index into the returned list, so the order of the nodes matters.
 */
#include "sandbox/content/town/Layout.h"

#include <map>

namespace Drovik::Sandbox::Town {

std::vector<StreetNode> StreetGraph() {
    constexpr int NodesPerBlock = 5, Last = (2 * BlockReach + 1) * NodesPerBlock;
    constexpr float Spacing = TileSize / NodesPerBlock, Start = -Spacing * Last / 2;

    std::vector<StreetNode> nodes;
    std::map<std::pair<int, int>, int> ids;
    for (int row = 0; row <= Last; ++row) {
        for (int column = 0; column <= Last; ++column) {
            // Skips points inside a block. With a BlockReach of 3, 512 of the 36 by 36 points
            // remain.
            if (row % NodesPerBlock != 0 && column % NodesPerBlock != 0)
                continue;
            const int id = static_cast<int>(nodes.size());
            ids[{column, row}] = id;
            nodes.push_back({Vector3(Start, RoadHeight, Start) + Vector3(column, 0, row) * Spacing});
            // Only the west and south neighbours have ids by now, so each pair is linked once.
            for (const auto& neighbour : {ids.find({column - 1, row}), ids.find({column, row - 1})}) {
                if (neighbour != ids.end()) {
                    nodes[id].Links.push_back(neighbour->second);
                    nodes[neighbour->second].Links.push_back(id);
                }
            }
        }
    }
    return nodes;
}

} // namespace Drovik::Sandbox::Town
