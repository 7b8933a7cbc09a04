#pragma once

#include "engine/async/Jobs.h"
#include "game/world/stream/UpdateJob.h"
#include "game/world/stream/WorldStream.h"

#include <unordered_set>

// What the files of the world stream share; not for use outside this folder.
namespace Drovik::WorldStream {

struct State {
    ~State();

    float Distance = 0;
    std::shared_ptr<CellTable> Cells = std::make_shared<CellTable>();
    std::vector<std::shared_ptr<WorldStreamTarget>> Targets; ///< a removed one stays until the next job is prepared

    std::unordered_set<std::shared_ptr<WorldItem>> AttachedItems;
    std::unordered_set<std::shared_ptr<WorldItem>> MovedItems; ///< for the next job

    std::unique_ptr<UpdateJob> Job; ///< from its scheduling until a step finds it complete
    Engine::Job JobHandle;
    uint64_t JobsScheduled = 0;
    uint64_t JobsFinished = 0;
    std::vector<std::function<void()>> UpdateWaitingQueue; ///< edits that wait for the job
};

State& Current();

// All of these only between jobs

/// Adds the targets that moved, have a request or were removed to the job, and gives them their cells.
void CollectTargets(UpdateJob& job);
void RequestUpdateForCell(CellID id, UpdateRequestType request);

void FollowAttachedItems();
void CreateOcean(CellID center, float distance);
/// Does nothing while a target covers the cell.
void DropOcean(const std::shared_ptr<WorldCell>& cell);

} // namespace Drovik::WorldStream
