/*
 * Keeps the points that the world is streamed around and turns them into the visits of each stream
 * job. Calls from outside only raise a target's UpdateRequest or mark it as removed;
 * CollectTargets acts on both later, together with how far the target has moved. There a due
 * target swaps its cells and their references and gets a visit, while one that observes another
 * gets none and relies on the cells of the one observed. Whether collision has loaded is then
 * judged from the pending request, the number of finished jobs and the loading counts of the
 * cells.
 */
#include "engine/async/Waits.h"
#include "game/world/stream/StreamState.h"

namespace Drovik::WorldStream {
namespace {

using Target = std::shared_ptr<WorldStreamTarget>;
using Request = UpdateRequestType;

Target FindTarget(const Engine::SceneObject* transform) {
    for (const Target& target : Current().Targets) {
        if (transform && !target->IsRemoved && target->Transform.Get() == transform)
            return target;
    }
    return nullptr;
}

void RequestTargetUpdate(WorldStreamTarget& target, Request request) {
    // The enum runs from None over Fast to Complete, so the greater value wins and a Fast request
    // can't weaken a Complete one that still waits.
    target.UpdateRequest = std::max(target.UpdateRequest, request);
}

float ModelsRadius() {
    return std::max(Current().Distance, DefaultCollisionDistance);
}

bool IsTargetCollisionLoaded(const WorldStreamTarget& target) {
    // An observer is judged by the target that it follows, since its own cells aren't kept up
    // meanwhile.
    const WorldStreamTarget& streamed = target.Observes ? *target.Observes : target;
    const auto isLoading = [](const auto& cell) { return cell->CollisionLoadingCount != 0; };
    // The cells' counts mean something only once the request was collected and its job has
    // finished. A request collected with 7 jobs scheduled is settled by job 8, so it holds this
    // back until JobsFinished reaches 8.
    return !streamed.IsRemoved && streamed.UpdateRequest == Request::None &&
           streamed.SettledByJob <= Current().JobsFinished && std::ranges::none_of(streamed.ActiveCells, isLoading);
}

/// Returns whether it is due for a job.
bool RecordPosition(WorldStreamTarget& target) {
    const Vector3 position = target.Transform->Position();
    // The distance is taken from the last recorded position, not from the last look, so slow drift
    // adds up until it passes the threshold. A pending request makes even a resting target due.
    if (target.UpdateRequest == Request::None &&
        Math::SqrLength(position - target.Position) < MoveThreshold * MoveThreshold)
        return false;
    target.Position = position;
    return true;
}

void UpdateObservation(WorldStreamTarget& observer) {
    float limit = observer.ObservationDistance;
    // Cleared first, so an observer with nobody in reach goes back to streaming for itself.
    const Target previous = std::exchange(observer.Observes, nullptr);
    for (const Target& other : Current().Targets) {
        const float distance = Math::Distance(other->Position, observer.Position);
        // The limit shrinks with each find, which leaves the nearest; of two at the same distance
        // the earlier in the list stays. Observers are passed over, so there are no chains and
        // none follows itself.
        if (!other->CanBeObserver() && distance < limit) {
            observer.Observes = other;
            limit = distance;
        }
    }
    if (observer.Observes && observer.Observes != previous)
        RequestTargetUpdate(*observer.Observes, Request::Fast); // a collision wait needs a fresh answer
}

/// Returns the cells that it no longer covers.
CellList SetActiveCells(WorldStreamTarget& target, CellList cells) {
    CellList left = std::exchange(target.ActiveCells, std::move(cells));
    // References are taken back before the new ones are given. The other way round, a cell in both
    // lists would end up without one.
    for (const auto& cell : left)
        cell->RemoveReference(target);
    for (const auto& cell : target.ActiveCells)
        cell->AddReference(target);
    std::erase_if(left, [&](const auto& cell) { return std::ranges::count(cell->References(), &target) > 0; });
    return left;
}

/// Answers the target's request.
UpdateJob::Visit PrepareVisit(const Target& target) {
    const CellID id = GetWorldCellID(target->Position);
    const bool changedCell = std::exchange(target->WorldCellID, id) != id;
    UpdateJob::Visit visit{target};
    // A new target already has the right cell, but its request starts as Complete, so its first
    // visit still looks for cells.
    if (changedCell || target->UpdateRequest == Request::Complete) {
        const float radius = target->IsLoadModels ? ModelsRadius() : DefaultCollisionDistance;
        CreateOcean(id, radius);
        visit.LeftCells = SetActiveCells(*target, Current().Cells->GetNearestCells(id, radius));
    }
    // The exchange stands left of the `||` because it must run even when the cell changed;
    // otherwise the answered request would stay pending. A mere move within the cell leaves
    // SettledByJob alone.
    if (std::exchange(target->UpdateRequest, Request::None) != Request::None || changedCell)
        target->SettledByJob = Current().JobsScheduled + 1;
    return visit;
}

} // namespace

void AddTarget(Engine::SceneObject& transform, float observationDistance, bool loadModels) {
    // A second call for the same object changes nothing, not even the distance or the models flag.
    // A removed target isn't found, so its object can be added again before the next collection.
    if (FindTarget(&transform))
        return;
    Current().Targets.push_back(std::make_shared<WorldStreamTarget>(WorldStreamTarget{
        .Transform = transform,
        .IsLoadModels = loadModels,
        .ObservationDistance = observationDistance,
        .Position = transform.Position(),
        .WorldCellID = GetWorldCellID(transform.Position()),
    }));
}

void RemoveTarget(const Engine::SceneObject& transform) {
    if (const Target target = FindTarget(&transform))
        target->IsRemoved = true;
}

bool IsTarget(const Engine::SceneObject& transform) {
    return FindTarget(&transform) != nullptr;
}

Engine::SceneObject& CreateTargetObject(const Vector3& position, float observationDistance, bool loadModels) {
    Engine::SceneObject& object = Engine::SceneObject::Create("World Stream Target");
    object.SetPosition(position);
    AddTarget(object, observationDistance, loadModels);
    return object;
}

void RemoveTargetObject(Engine::SceneObject& object) {
    RemoveTarget(object);
    object.Destroy();
}

void RequestUpdate(Request request) {
    for (const Target& target : Current().Targets)
        RequestTargetUpdate(*target, request);
}

void RequestUpdateForCell(CellID id, Request request) {
    // Measured with the models' radius even for targets that want only collision. With a grid size
    // of 2, a target at cell offset (2, 0, 1) is reached, as its length of 2.24 is floored to 2.
    const int gridSize = CellTable::CalculateGridSize(ModelsRadius());
    for (const Target& target : Current().Targets) {
        if (FloorTo(Math::Length(Vector3(GetWorldCellID(target->Position) - id))) <= gridSize)
            RequestTargetUpdate(*target, request);
    }
}

Engine::Task<bool> WaitForCollisionLoaded(Engine::Ref<Engine::SceneObject> transform) {
    const Target target = FindTarget(transform.Get());
    if (!target)
        co_return false;

    // What is known of it may be stale, so it is looked at once more.
    RequestTargetUpdate(*target, Request::Fast);
    // Until the next collection the wait thus looks at the target's own pending request, not at an
    // observed target that may have settled long ago. The collection chooses again, and since
    // there is no previous one, the chosen target gets a Fast request too.
    target->Observes = nullptr;
    co_await Engine::WaitUntil([&] { return target->IsRemoved || IsTargetCollisionLoaded(*target); });
    co_return target->IsRemoved;
}

void CollectTargets(UpdateJob& job) {
    std::vector<Target>& targets = Current().Targets;
    std::vector<Target> due;
    for (const Target& target : targets) {
        // A target whose object is gone counts as removed. Its visit carries the cells that no
        // other entry of its own list holds any more, so the job learns what was left.
        target->IsRemoved |= !target->Transform;
        if (target->IsRemoved)
            job.Visits.push_back({target, SetActiveCells(*target, {})});
        else if (RecordPosition(*target))
            due.push_back(target);
    }
    std::erase_if(targets, [](const Target& target) { return target->IsRemoved; });

    // A second pass, because observers compare distances: by now all positions are recorded and
    // the removed targets are out of the list.
    for (const Target& target : due) {
        if (target->CanBeObserver())
            UpdateObservation(*target);
        if (target->Observes)
            RequestTargetUpdate(*target, Request::Fast); // to look again at each step
        else
            job.Visits.push_back(PrepareVisit(target));
    }
}

} // namespace Drovik::WorldStream
