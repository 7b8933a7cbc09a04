/*
 * Maps positions to grid ids and keeps the table of cells behind one mutex. The id calculations
 * are static and touch no shared state, so they take no lock. Lookups hand out shared pointers, so
 * a cell that is removed meanwhile lives on for whoever holds it.
 */
#include "game/world/stream/CellTable.h"

#include "engine/base/Numbers.h"

namespace Drovik {

// Rounds down rather than towards zero, so that the cells around zero don't merge: x = 149 gives
// 0, and x = -1 gives -1.
CellID CellTable::GetWorldCellID(const Vector3& position) {
    // Sixteen bits reach thousands of kilometres, and leave room for sums of ids.
    const auto index = [](float coordinate) { return FloorTo<int16_t>(coordinate / WorldCell::Size); };
    return {index(position.x), index(position.y), index(position.z)};
}

int CellTable::CalculateGridSize(float distance) {
    return CeilTo(distance / WorldCell::Size);
}

std::vector<CellID> CellTable::GetNearestIDs(CellID center, float distance) {
    constexpr int SmallestSphere = 3;
    const int size = CalculateGridSize(distance);
    std::vector<CellID> ids;
    for (int x = -size; x <= size; ++x) {
        for (int y = -size; y <= size; ++y) {
            for (int z = -size; z <= size; ++z) {
                // A size of 2 yields the whole cube of 125 ids. A size of 3 yields the 123 that
                // are at most 3 cells from the centre, out of 343.
                if (size < SmallestSphere || x * x + y * y + z * z <= size * size)
                    ids.push_back(center + CellID(x, y, z));
            }
        }
    }
    return ids;
}

CellList CellTable::GetNearestCells(CellID center, float distance) const {
    CellList cells;
    for (const CellID& id : GetNearestIDs(center, distance)) {
        if (auto cell = Find(id))
            cells.push_back(std::move(cell));
    }
    return cells;
}

std::shared_ptr<WorldCell> CellTable::Find(CellID id) const {
    const std::scoped_lock lock(m_Mutex);
    const auto found = m_Cells.find(id);
    return found == m_Cells.end() ? nullptr : found->second;
}

CellList CellTable::All() const {
    const std::scoped_lock lock(m_Mutex);
    CellList cells;
    for (const auto& [id, cell] : m_Cells)
        cells.push_back(cell);
    return cells;
}

std::shared_ptr<WorldCell> CellTable::Create(CellID id) {
    const std::scoped_lock lock(m_Mutex);
    // Replaces a cell that is already filed under the id, so look with `Find` first.
    return m_Cells[id] = std::make_shared<WorldCell>(id);
}

void CellTable::Remove(CellID id) {
    const std::scoped_lock lock(m_Mutex);
    m_Cells.erase(id);
}

} // namespace Drovik
