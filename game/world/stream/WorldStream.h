#pragma once

#include "game/world/stream/CellTable.h"
#include "game/world/stream/WorldItem.h"

/// Keeps loaded only what lies near the targets. A job on a worker measures the items; once a physics step the main
/// thread takes its result, starts a few loads and schedules the next. Main thread only.
namespace Drovik::WorldStream {

using Drovik::UpdateRequestType;

/// Metres around a target within which its cells are looked at, at the least.
constexpr float DefaultCollisionDistance = 450;
/// Metres that a target or an item moves before it is measured again.
constexpr float MoveThreshold = 5;
/// Loads that begin in one step.
constexpr int MaxParallelLoadings = 10;

/// From now on the main camera is a target whenever it follows nobody, and the scene's end waits for the stream's job.
void Initialize();
/// Once a physics step. `timeOfDay` is in hours.
void Update(float timeOfDay);

/// Metres beyond which no model is loaded.
float Distance();
void SetDistance(float distance);

/// Whether something may be put there: false for what isn't finite, or is absurdly far away.
bool IsValidPosition(const Vector3& position);
/// Throws unless it is.
void RequireValidPosition(const Vector3& position);

// Targets

/// Does nothing for an object that is a target already. One that is destroyed stops being a target by itself.
void AddTarget(Engine::SceneObject& transform, float observationDistance, bool loadModels);
void RemoveTarget(const Engine::SceneObject& transform);
bool IsTarget(const Engine::SceneObject& transform);
Engine::SceneObject& CreateTargetObject(const Vector3& position, float observationDistance, bool loadModels);
void RemoveTargetObject(Engine::SceneObject& object);
/// For every target.
void RequestUpdate(UpdateRequestType request);

/// Waits for the collision around a target. Yields true if the target was removed first, and false once it is loaded,
/// or at once for an object that is no target.
Engine::Task<bool> WaitForCollisionLoaded(Engine::Ref<Engine::SceneObject> transform);

// Items and cells. While a job runs, the cells' contents change only after it.

/// With `isUpdate` it appears even if no target moves. Throws if its position isn't valid.
void AddItem(std::shared_ptr<WorldItem> item, bool isUpdate);
void RemoveItem(std::shared_ptr<WorldItem> item);
/// Throws if the position isn't valid.
void SetItemPosition(std::shared_ptr<WorldItem> item, const Vector3& position);
/// For an item that has moved by itself: it stays in its cell, but is measured where it is now.
void OnItemMoved(std::shared_ptr<WorldItem> item);
/// The node must stay where it is in memory.
void AddNavigationNode(const RoadNode& node, const Vector3& position);

inline CellID GetWorldCellID(const Vector3& position) {
    return CellTable::GetWorldCellID(position);
}

/// A job may keep it, to look cells up.
std::shared_ptr<const CellTable> Cells();

/// Whether nothing is left to decide, edit or start, unless a target has just moved. Loads may still be under way.
bool IsIdle();

} // namespace Drovik::WorldStream
