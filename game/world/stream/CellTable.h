#pragma once

#include "game/world/stream/WorldCell.h"

#include <mutex>
#include <unordered_map>

namespace Drovik {

/// The cells that exist. The main thread changes it; any thread may look cells up.
class CellTable {
public:
    static CellID GetWorldCellID(const Vector3& position);
    /// How many cells it takes to cover the distance.
    static int CalculateGridSize(float distance);
    /// The ids within the distance: a cube of them, or from a grid size of 3 on, a sphere.
    static std::vector<CellID> GetNearestIDs(CellID center, float distance);

    CellList GetNearestCells(CellID center, float distance) const;
    /// Null if there is none.
    std::shared_ptr<WorldCell> Find(CellID id) const;
    CellList All() const;

    std::shared_ptr<WorldCell> Create(CellID id);
    void Remove(CellID id);

private:
    struct Hash {
        size_t operator()(CellID id) const {
            return static_cast<size_t>(id.x) * 73856093 ^ static_cast<size_t>(id.y) * 19349663 ^
                   static_cast<size_t>(id.z) * 83492791;
        }
    };

    mutable std::mutex m_Mutex;
    std::unordered_map<CellID, std::shared_ptr<WorldCell>, Hash> m_Cells;
};

} // namespace Drovik
