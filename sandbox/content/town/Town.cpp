/*
 * Writes the town into the resource tree: a model, a collision file and a definition for each kind
 * of object, then the placed objects, the sea and the roads. Placed objects refer to their
 * definitions by id.
 */
#include "sandbox/content/toolkit/DataFiles.h"
#include "sandbox/content/town/Layout.h"
#include "sandbox/content/town/MapObject.h"

namespace Drovik::Sandbox {
namespace {

using namespace Town;

void AddObjectKind(ResourceTree& tree, const ObjectKind& kind) {
    MapObject object(kind.Name);
    // The builder fills the mesh and the collision, so it must run before the mesh is handed to
    // the model and both are finished.
    kind.Build(object, kind.Id);
    object.Model.SetMesh(ModelBuilder::Top, object.Mesh);
    if (kind.Category == "Ground")
        object.Model.SetExtra(ModelBuilder::Top, "castShadows", false);
    tree.Add(kind.ModelAddress(), object.Model.Finish());
    tree.Add(kind.CollisionAddress(), object.Collision.Finish());
    DefinitionsFile(tree, "town")["objs"].push_back({{"id", kind.Id},
                                                     {"model", kind.Name},
                                                     {"category", kind.Category},
                                                     {"drawDistance", kind.DrawDistance},
                                                     {"flags", 0},
                                                     {"collision", CollisionFolder},
                                                     {"collisionDistance", kind.CollisionDistance}});
}

void AddPlacements(ResourceTree& tree) {
    Json& instances = PlacementFile(tree, "town")["inst"];
    for (const auto& [model, p, q] : Placements()) {
        instances.push_back({{"id", KindOf(model).Id},
                             {"interior", 0},
                             {"x", p.x},
                             {"y", p.y},
                             {"z", p.z},
                             {"rx", q.x},
                             {"ry", q.y},
                             {"rz", q.z},
                             {"rw", q.w}});
    }
}

/// Planes of a tile's size, from the shore out to where the client's own ocean begins.
void AddSea(ResourceTree& tree) {
    constexpr int SeaReach = 20, Size = static_cast<int>(TileSize);
    const auto corner = [](int x, int z) {
        // Waves grow from the shore outwards, to the height of the ocean's.
        const int tilesOut = std::max(std::abs(x), std::abs(z)) / Size - BlockReach;
        const double waves = std::min(0.25 * (tilesOut + 1), 2.0);
        return Json{{"x", x}, {"y", 0}, {"z", z}, {"directionX", 0}, {"directionY", 0}, {"wavesHeight", waves}};
    };

    Json& planes = PlacementFile(tree, "sea")["water"];
    for (int row = -SeaReach; row <= SeaReach; ++row) {
        for (int column = -SeaReach; column <= SeaReach; ++column) {
            // Leaves out the blocks but not the shore's ring, so water also lies under the shore
            // tiles. With a BlockReach of 3, that is 1681 - 49 = 1632 planes.
            if (std::max(std::abs(row), std::abs(column)) <= BlockReach)
                continue;
            const int left = column * Size - Size / 2, right = left + Size, bottom = row * Size - Size / 2,
                      top = bottom + Size;
            planes.push_back(
                {{"flags", 1},
                 {"points", {corner(right, top), corner(left, top), corner(right, bottom), corner(left, bottom)}}});
        }
    }
}

void AddRoads(ResourceTree& tree) {
    constexpr int Street = 1;
    Json& roads = tree.Table("Assets/Data/Roads.json");
    // The size is read before the row is added, so a row's number equals its node's index as long
    // as the table starts empty. The links count on that.
    for (const auto& [position, links] : StreetGraph())
        roads.push_back(Json::array({roads.size(), position.x, position.z, position.y, Street, links})); // height last
}

} // namespace

void AddTown(ResourceTree& tree) {
    for (const ObjectKind& kind : ObjectKinds())
        AddObjectKind(tree, kind);
    AddPlacements(tree);
    AddSea(tree);
    AddRoads(tree);
}

} // namespace Drovik::Sandbox
