#include "engine/render/Camera.h"
#include "engine/scene/SceneLocal.h"
#include "game/core/Game.h"
#include "game/presentation/camera/MainCamera.h"
#include "game/world/stream/LoadQueue.h"
#include "game/world/stream/StreamState.h"

namespace Drovik::WorldStream {
namespace {

Engine::SceneLocal<State> s_State;

void FinishJob(State& state) {
    Guard([&] { std::exchange(state.JobHandle, {}).Complete(); });
    const std::unique_ptr<UpdateJob> job = std::move(state.Job);
    state.JobsFinished = state.JobsScheduled;

    for (const auto& item : job->ChangedItems)
        item->ApplyUsage();
    for (const UpdateJob::Visit& visit : job->Visits)
        std::ranges::for_each(visit.LeftCells, DropOcean);
    // Not left for an idle step: behind a fast target there never is one.
    for (const auto& edit : std::exchange(state.UpdateWaitingQueue, {}))
        Guard(edit);
}

void ScheduleJob(State& state, float timeOfDay) {
    UpdateJob job{.Conditions = {state.Distance, timeOfDay}};
    FollowAttachedItems();
    for (const auto& item : std::exchange(state.MovedItems, {})) {
        item->RecordPosition();
        job.MovedItems.push_back(item);
    }
    CollectTargets(job);
    if (job.IsEmpty())
        return;

    ++state.JobsScheduled;
    state.Job = std::make_unique<UpdateJob>(std::move(job));
    state.JobHandle = Engine::Job([job = state.Job.get()] { job->Execute(); });
}

/// Whom the camera follows is a target already.
void OnChangeTarget(CameraMode mode, Engine::SceneObject*) {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera)
        return;
    if (mode == CameraMode::Ped || mode == CameraMode::Vehicle)
        RemoveTarget(camera->Object());
    else
        AddTarget(camera->Object(), 0, true);
}

} // namespace

State::~State() {
    Guard([&] { JobHandle.Complete(); });
    // Items and their cells hold each other, and the table may live on in a job.
    for (const auto& cell : Cells->All()) {
        cell->Items.clear();
        cell->WaterPlane = nullptr;
    }
}

State& Current() {
    return *s_State;
}

void Initialize() {
    Game::MainCamera().OnChangeTarget.Subscribe(OnChangeTarget);
    // The job reads the definitions and other scene statics, which may go before this state does.
    Engine::Scene::Current().OnQuit.Subscribe([] {
        if (State* state = s_State.Peek())
            Guard([&] { state->JobHandle.Complete(); });
    });
}

void Update(float timeOfDay) {
    State& state = Current();
    if (state.Job && state.JobHandle.IsDone())
        FinishJob(state);
    if (!state.Job)
        ScheduleJob(state, timeOfDay);
    LoadQueue::StartLoadingItems(MaxParallelLoadings);
}

float Distance() {
    return Current().Distance;
}

void SetDistance(float distance) {
    Current().Distance = distance;
}

bool IsValidPosition(const Vector3& position) {
    constexpr float Limit = 100'000; // metres; beyond, a float can't tell centimetres apart
    return glm::all(glm::lessThanEqual(glm::abs(position), Vector3(Limit)));
}

void RequireValidPosition(const Vector3& position) {
    if (!IsValidPosition(position))
        throw Error("({}, {}, {}) is no place in the world", position.x, position.y, position.z);
}

std::shared_ptr<const CellTable> Cells() {
    return Current().Cells;
}

bool IsIdle() {
    const State& state = Current();
    const auto isDue = [](const auto& target) {
        return target->IsRemoved || (target->UpdateRequest != UpdateRequestType::None && !target->Observes);
    };
    return !state.Job && state.MovedItems.empty() && LoadQueue::IsEmpty() && std::ranges::none_of(state.Targets, isDue);
}

} // namespace Drovik::WorldStream
