/*
 * Lets the items of the visited cells, and then the moved items, decide which parts they want, and
 * collects those for which the main thread has something to apply.
 */
#include "game/world/stream/UpdateJob.h"

#include "game/world/stream/WorldCell.h"

namespace Drovik {

void UpdateJob::Execute() {
    // The predicate does the real work: it updates the item's usages, and `copy_if` calls it
    // exactly once per item.
    const auto decide = [this](const std::vector<std::shared_ptr<WorldItem>>& items, auto isChanged) {
        std::ranges::copy_if(items, std::back_inserter(ChangedItems), isChanged);
    };

    for (const Visit& visit : Visits) {
        const WorldStreamTarget& target = *visit.Target;
        for (const auto& cell : visit.LeftCells)
            decide(cell->Items, [&](const auto& item) { return item->TargetRemove(target); });
        for (const auto& cell : target.ActiveCells)
            decide(cell->Items, [&](const auto& item) { return item->Update(target, Conditions); });
    }
    decide(MovedItems, [&](const auto& item) { return item->UpdateAll(Conditions); });
}

} // namespace Drovik
