#pragma once

#include "game/world/stream/WorldItem.h"

namespace Drovik {

/// One round of deciding who wants what, on a worker. It keeps alive all that it names, and writes only the items'
/// usages and its own result. The main thread creates and destroys it, and leaves cells and targets alone meanwhile.
struct UpdateJob {
    struct Visit {
        std::shared_ptr<WorldStreamTarget> Target;
        CellList LeftCells;
    };

    bool IsEmpty() const { return Visits.empty() && MovedItems.empty(); }
    void Execute();

    StreamConditions Conditions;
    std::vector<Visit> Visits;
    std::vector<std::shared_ptr<WorldItem>> MovedItems;

    std::vector<std::shared_ptr<WorldItem>> ChangedItems; ///< the result; an item may be in it twice
};

} // namespace Drovik
