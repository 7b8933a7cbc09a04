/*
 * Files items and road nodes in the cells of the grid, creates cells on demand and removes those
 * that become empty. A job reads the cells' item lists, so the public calls that edit cells pass
 * through `WaitForFinishUpdateQueuesJob`, which runs the edit at once or leaves it until the job's
 * result has been applied. Positions are checked before that, so an invalid one throws to the
 * caller and not from a delayed edit. The ocean functions and `FollowAttachedItems` edit directly,
 * and so may run only between jobs.
 */
#include "game/world/stream/StreamState.h"

namespace Drovik::WorldStream {
namespace {

using Item = std::shared_ptr<WorldItem>;
using Cell = std::shared_ptr<WorldCell>;

/// Runs an edit of the cells now, or if a job is reading them, after it.
void WaitForFinishUpdateQueuesJob(std::function<void()> edit) {
    if (Current().Job)
        Current().UpdateWaitingQueue.push_back(std::move(edit));
    else
        edit();
}

Cell GetCell(CellID id) {
    if (Cell cell = Current().Cells->Find(id))
        return cell;
    // A new cell has no references yet, so an update is requested for its id.
    RequestUpdateForCell(id, UpdateRequestType::Complete);
    return Current().Cells->Create(id);
}

void AddItemInCell(const Item& item, const Cell& cell) {
    item->RecordPosition();
    item->SetCell(cell);
    cell->Items.push_back(item);
}

void RemoveItemFromCell(const Item& item) {
    // A copy, since `Cell()` returns a reference to the member that `SetCell` clears, and the cell
    // is still needed below.
    const Cell cell = item->Cell();
    if (!cell)
        return;
    std::erase(cell->Items, item);
    item->SetCell(nullptr);
    // A cell that holds navigation nodes stays, even without items.
    if (cell->IsEmpty())
        Current().Cells->Remove(cell->ID);
}

/// Files it where it is now. It is measured afresh, since the targets that want it may not cover its new cell.
void Refile(const Item& item) {
    // The item may have been removed before this edit got its turn.
    if (!item->Cell())
        return;
    if (const CellID id = GetWorldCellID(item->GetPosition()); id != item->Cell()->ID) {
        RemoveItemFromCell(item);
        AddItemInCell(item, GetCell(id));
    }
    Current().MovedItems.insert(item);
}

} // namespace

void AddItem(Item item, bool isUpdate) {
    RequireValidPosition(item->GetPosition());
    WaitForFinishUpdateQueuesJob([item = std::move(item), isUpdate] {
        // Checked inside the edit, because the same item may be added twice while a job runs.
        if (item->Cell())
            return;
        AddItemInCell(item, GetCell(GetWorldCellID(item->GetPosition())));
        if (item->IsAttached())
            Current().AttachedItems.insert(item);
        if (isUpdate)
            RequestUpdateForCell(item->Cell()->ID, UpdateRequestType::Fast);
    });
}

void RemoveItem(Item item) {
    // The parts go at once, even during a job; only the unfiling has to wait.
    item->Delete();
    WaitForFinishUpdateQueuesJob([item = std::move(item)] {
        Current().AttachedItems.erase(item);
        RemoveItemFromCell(item);
    });
}

void SetItemPosition(Item item, const Vector3& position) {
    RequireValidPosition(position);
    item->SetPosition(position); // a job reads only the recorded one
    WaitForFinishUpdateQueuesJob([item = std::move(item)] { Refile(item); });
}

void OnItemMoved(Item item) {
    // Needs no waiting: a job works on its own list, and this set is for the next one.
    Current().MovedItems.insert(std::move(item));
}

void AddNavigationNode(const RoadNode& node, const Vector3& position) {
    WaitForFinishUpdateQueuesJob(
        [node = &node, id = GetWorldCellID(position)] { GetCell(id)->NavigationNodes.push_back(node); });
}

void FollowAttachedItems() {
    for (const Item& item : Current().AttachedItems) {
        item->Follow();
        // Measured from the recorded position, so slow movement adds up: at 2 m a round, the item
        // is filed again in the third, at 6 m.
        if (Math::Distance(item->GetPosition(), item->RecordedPosition()) >= MoveThreshold)
            Refile(item);
    }
}

void CreateOcean(CellID center, float distance) {
    for (const CellID& id : CellTable::GetNearestIDs(center, distance)) {
        // Tested before `GetCell`, which would otherwise create empty cells all over the mapped
        // area.
        if (!WorldCell::IsInfiniteOcean(id))
            continue;
        if (const Cell cell = GetCell(id); !cell->WaterPlane) {
            cell->WaterPlane = cell->CreateWaterPlane();
            AddItemInCell(cell->WaterPlane, cell);
        }
    }
}

void DropOcean(const Cell& cell) {
    // The cell's pointer is cleared first; `RemoveItem` then takes the plane out of the items, and
    // the cell out of the table if nothing else is in it.
    if (cell->WaterPlane && !cell->IsVisible())
        RemoveItem(std::exchange(cell->WaterPlane, nullptr));
}

} // namespace Drovik::WorldStream
