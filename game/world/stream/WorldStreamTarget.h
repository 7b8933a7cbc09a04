#pragma once

#include "engine/scene/SceneObject.h"

#include <memory>
#include <vector>

namespace Drovik {

class WorldCell;
using CellID = glm::ivec3;
using CellList = std::vector<std::shared_ptr<WorldCell>>;

enum class UpdateRequestType {
    None,
    Fast,    ///< measure the items of its cells again
    Complete ///< and first look for its cells again
};

/// A point that needs the world around it. What the stream's job reads of it changes only between jobs.
struct WorldStreamTarget {
    /// An observer follows the nearest other kind of target within that distance, and then streams nothing itself.
    bool CanBeObserver() const { return ObservationDistance > 0.1f; }

    Engine::Ref<Engine::SceneObject> Transform;
    bool IsLoadModels = false; ///< otherwise it wants only collision
    float ObservationDistance = 0;
    std::shared_ptr<WorldStreamTarget> Observes;

    Vector3 Position{Math::Infinity}; ///< as of the last time it was collected
    CellID WorldCellID{0};
    CellList ActiveCells;

    UpdateRequestType UpdateRequest = UpdateRequestType::Complete;
    uint64_t SettledByJob = 0; ///< the number of the job that answers its last request or change of cells
    bool IsRemoved = false;
};

} // namespace Drovik
