/*
 * Adds a square city of districts to the sandbox's content and reports which files belong to it.
 * Plan turns a number of objects into a number of districts and their position; District then
 * fills in one district at a time, first the ground and then the props. Models and collisions are
 * copied from assets already in the tree, so AddContent has to run before the first district.
 * Nothing reaches the disk until the last district is done.
 */
#include "sandbox/content/city/City.h"

#include "sandbox/content/Content.h"
#include "sandbox/content/toolkit/DataFiles.h"
#include "sandbox/content/town/Layout.h"
#include "sandbox/content/town/MapObject.h"

#include <random>
#include <set>

namespace Drovik::Sandbox::City {
namespace {

using Town::ObjectId;
using Town::TileSize;

constexpr float DistrictSize = TilesPerDistrict * TileSize;
constexpr ObjectId GroundKind = ObjectId::PavedTile;
constexpr ObjectId PropKinds[]{ObjectId::Crate, ObjectId::Lamp,      ObjectId::Bench,   ObjectId::Oak,
                               ObjectId::Pine,  ObjectId::Container, ObjectId::Bollard, ObjectId::Blossom};
constexpr int FirstId = 20'000;                            ///< above every id of the town
// Slot 0 is the ground and slots 1 to 8 are the props. With more than 15 prop kinds, the ids would
// run into those of the next district.
constexpr int IdsPerDistrict = 16;                         ///< room for the ground and every prop kind
constexpr float LotReach = TileSize / 2 - Town::LotOffset; ///< from a tile's middle to its lot's edge

/// One placement file and the definitions of the models that only it uses.
class District {
public:
    // Columns count from the west and rows from the south. In a city 10 districts across, column 2
    // of row 1 is district 12 and its ids start at 20000 + 12 * 16 = 20192. That first id also
    // seeds the random engine, so each district gets a layout of its own.
    District(ResourceTree& tree, const Plan& plan, int column, int row)
        : m_Tree(tree),
          m_Name(fmt::format("city_{:02}_{:02}", column, row)),
          m_FirstId(FirstId + (row * plan.DistrictsAcross() + column) * IdsPerDistrict),
          m_SouthWest(plan.WestEdge() + static_cast<float>(column) * DistrictSize,
                      SouthEdge + static_cast<float>(row) * DistrictSize),
          m_Random(static_cast<unsigned>(m_FirstId)) {}

    void AddGround() {
        const int id = Define(GroundKind, 0);
        for (int i = 0; i < TilesPerDistrict * TilesPerDistrict; ++i)
            Place(id, TileMiddle(i), 0);
    }

    /// Out in the lots, never on a street.
    void AddProps(int count) {
        std::uniform_int_distribution<int> tile(0, TilesPerDistrict * TilesPerDistrict - 1);
        std::uniform_real_distribution<float> inLot(-LotReach, LotReach), heading(0, 360);
        for (int i = 0; i < count; ++i) {
            // Takes the kinds in turn, so 10 props are one of each kind and then a second crate
            // and lamp. A kind that is never reached is not defined in this district either.
            const size_t kind = static_cast<size_t>(i) % std::size(PropKinds);
            const Vector2 offset(inLot(m_Random), inLot(m_Random));
            Place(Define(PropKinds[kind], static_cast<int>(kind) + 1), TileMiddle(tile(m_Random)) + offset,
                  heading(m_Random));
        }
    }

    // Call it last and once: it moves the list out. Define has already listed the models and
    // collisions; the two paths added here have to match the files that PlacementFile and
    // DefinitionsFile fill.
    std::vector<Path> TakeFiles() {
        m_Files.push_back(fmt::format("Assets/Data/Placements/{}.json", m_Name));
        m_Files.push_back(fmt::format("Assets/Data/Definitions/{}.json", m_Name));
        return std::move(m_Files);
    }

private:
    // Counts from the south-west corner, eastwards and then north: index 5 is column 1 of row 1,
    // so its middle lies 1.5 tiles from both edges. The vector's y is the world's z.
    Vector2 TileMiddle(int index) const {
        const auto middle = [](int i) { return (static_cast<float>(i) + 0.5f) * TileSize; };
        return m_SouthWest + Vector2(middle(index % TilesPerDistrict), middle(index / TilesPerDistrict));
    }

    /// The kind's model and collision, copied under this district's name, once.
    int Define(ObjectId kindId, int slot) {
        const int id = m_FirstId + slot;
        // The id is already in the set, so the copies and the definition exist; a second pass
        // would add them again.
        if (!m_Defined.insert(id).second)
            return id;
        const Town::ObjectKind& kind = Town::KindOf(kindId);
        const std::string model = fmt::format("{}_{}", kind.Name, m_Name);
        const std::string modelAddress = ModelAddress(fmt::format("{}/Models/{}", kind.Category, model));
        const std::string collisionAddress = CollisionAddress(kind.Category, Town::CollisionFolder, model);
        // The definition's model and collision go in together with it, because the check at the
        // end of AddContent has already run by now.
        m_Tree.Add(modelAddress, m_Tree.Bytes(kind.ModelAddress()));
        m_Tree.Add(collisionAddress, m_Tree.Bytes(kind.CollisionAddress()));
        m_Files.insert(m_Files.end(), {modelAddress, collisionAddress});
        DefinitionsFile(m_Tree, m_Name)["objs"].push_back({{"id", id},
                                                           {"model", model},
                                                           {"category", kind.Category},
                                                           {"drawDistance", kind.DrawDistance},
                                                           {"flags", 0},
                                                           {"collision", Town::CollisionFolder},
                                                           {"collisionDistance", kind.CollisionDistance}});
        return id;
    }

    void Place(int id, const Vector2& where, float heading) {
        const Quaternion q = Math::Euler(0, heading, 0);
        PlacementFile(m_Tree, m_Name)["inst"].push_back({{"id", id},
                                                         {"interior", 0},
                                                         {"x", where.x},
                                                         {"y", Town::GroundHeight},
                                                         {"z", where.y},
                                                         {"rx", q.x},
                                                         {"ry", q.y},
                                                         {"rz", q.z},
                                                         {"rw", q.w}});
    }

    ResourceTree& m_Tree;
    std::string m_Name;
    // Has to stay declared before m_Random, whose seed is read from it during construction.
    int m_FirstId;
    Vector2 m_SouthWest;
    std::minstd_rand m_Random;
    std::set<int> m_Defined;
    std::vector<Path> m_Files;
};

} // namespace

int Plan::DistrictsAcross() const {
    // The side of a square with 360 square metres for each object: 100,000 objects need 36 square
    // kilometres, a side of 6,000 metres. Rounding up to whole districts can make the city wider
    // than that, and even a plan of 0 objects gets one district.
    const float width = std::sqrt(static_cast<float>(ObjectCount) * AreaPerObject);
    return std::max(1, static_cast<int>(std::ceil(width / DistrictSize)));
}

float Plan::Width() const {
    return static_cast<float>(DistrictsAcross()) * DistrictSize;
}

float Plan::WestEdge() const {
    // Tiles have their middles on multiples of a tile, as the town's do, and a street runs along x half a tile.
    return -static_cast<float>(DistrictsAcross() / 2) * DistrictSize - TileSize / 2;
}

// The district terms cancel out, so x is half a tile west of 0 plus the lane's offset, whatever
// the size of the city. The distance is not limited to the city's depth.
Vector3 Plan::OnAvenue(float metres) const {
    return {WestEdge() + static_cast<float>(DistrictsAcross() / 2) * DistrictSize + Town::LaneOffset, Town::RoadHeight,
            SouthEdge + metres};
}

std::vector<Path> GenerateContentWithCity(const Path& resourcesFolder, const Plan& plan) {
    ResourceTree tree;
    AddContent(tree);
    const int across = plan.DistrictsAcross(), districts = across * across;
    const int tiles = districts * TilesPerDistrict * TilesPerDistrict;
    // The ground counts towards the total and is laid in full, so a plan with fewer objects than
    // tiles gets no props and ends up above its count.
    const int props = std::max(0, plan.ObjectCount - tiles);
    std::vector<Path> files;
    for (int index = 0; index < districts; ++index) {
        District district(tree, plan, index % across, index / across);
        district.AddGround();
        // The remainder goes to the first districts, so that the count is exact.
        district.AddProps(props / districts + (index < props % districts ? 1 : 0));
        std::ranges::move(district.TakeFiles(), std::back_inserter(files));
    }
    tree.Write(resourcesFolder);
    return files;
}

} // namespace Drovik::Sandbox::City
