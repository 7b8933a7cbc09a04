#pragma once

#include "game/world/stream/WorldStreamTarget.h"

#include <span>

namespace Drovik {

class WorldItem;
struct RoadNode;

/// One cube of the world's grid. Only the stream changes it, on the main thread and between its jobs.
class WorldCell {
public:
    static constexpr float Size = 150; ///< metres

    explicit WorldCell(CellID id) : ID(id) {}

    /// Whether the cell lies at sea level beyond the mapped area.
    static bool IsInfiniteOcean(CellID id) {
        constexpr int MappedCells = 20;
        return id.y == 0 && (std::abs(id.x) > MappedCells || std::abs(id.z) > MappedCells);
    }

    bool IsVisible() const { return !m_References.empty(); }
    bool IsEmpty() const { return Items.empty() && NavigationNodes.empty(); }

    /// The targets that cover it.
    std::span<const WorldStreamTarget* const> References() const { return m_References; }
    void AddReference(const WorldStreamTarget& target) { m_References.push_back(&target); }
    void RemoveReference(const WorldStreamTarget& target) { std::erase(m_References, &target); }

    /// The piece of open ocean that belongs here. It is centred on the cell's lower corner.
    std::shared_ptr<WorldItem> CreateWaterPlane() const;

    const CellID ID;
    std::vector<std::shared_ptr<WorldItem>> Items;
    std::shared_ptr<WorldItem> WaterPlane; ///< the ocean's, which is also among the items
    /// Filed only while loading, so route searches may read them on any thread.
    std::vector<const RoadNode*> NavigationNodes;
    int CollisionLoadingCount = 0; ///< items whose collision is queued or loading

private:
    std::vector<const WorldStreamTarget*> m_References;
};

} // namespace Drovik
