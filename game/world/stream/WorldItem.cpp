/*
 * Carries out on the main thread what the jobs have decided, taking each part from queued through
 * loading to completed, and back to none. `ApplyUsage` queues or deletes parts, the load queue
 * calls `StartLoading`, and `AwaitPart` instantiates the model once its asset has arrived. Status
 * and layer change only through their setters, which keep the cell's count of collision loads and
 * the load queue in step with them.
 */
#include "game/world/stream/WorldItem.h"

#include "game/core/Game.h"
#include "game/world/stream/LoadQueue.h"
#include "game/world/stream/WorldCell.h"

namespace Drovik {

using Status = WorldItemLoadingStatus;
constexpr int NoLayer = WorldItemPartData::NoLayer;

void WorldItem::SetPosition(const Vector3& position) {
    m_Position = position;
    if (SceneObject)
        SceneObject->SetPosition(GetPosition());
}

void WorldItem::SetCell(std::shared_ptr<WorldCell> cell) {
    // The count is taken back from the old cell and given to the new one. If collision is queued
    // during a move, the old cell goes from 1 to 0 and the new one from 0 to 1.
    CountCollisionLoad(-1);
    m_Cell = std::move(cell);
    CountCollisionLoad(+1);
}

void WorldItem::ApplyUsage() {
    if (m_Destroyed)
        return;
    // A part that is loading or completed stays as it is when its layer changes; one that still
    // waits is queued again under the new layer.
    for (int part = 0; part < PartCount; ++part) {
        const WorldItemPartData& data = m_PartData[part];
        if (data.WantedLayer == NoLayer) {
            DeletePart(part);
        } else if (data.LoadingStatus <= Status::InCreateQueue) {
            SetLoadingLayer(part, data.WantedLayer);
            SetLoadingStatus(part, Status::InCreateQueue);
        }
    }
}

void WorldItem::StartLoading(int part) {
    SetLoadingLayer(part, NoLayer);
    SetLoadingStatus(part, Status::Loading);
    Guard([&] {
        CreateObjectIfNotExists();
        part == CollisionPartIndex ? LoadCollision() : LoadModels();
    });
    // No load is running if the override started none, and without this the part would count as
    // loading forever.
    if (!m_PartData[part].Load.IsRunning())
        SetLoadingStatus(part, Status::Completed);
}

void WorldItem::LoadPart(int part, std::string_view address) {
    m_PartData[part].AssetsHandle = Engine::Asset<Engine::Model>::Load(address);
    m_PartData[part].Load = AwaitPart(part);
}

Engine::Task<> WorldItem::AwaitPart(int part) {
    WorldItemPartData& data = m_PartData[part];
    co_await data.AssetsHandle;
    // Set before the result is looked at, so a failed load counts as completed too. `ApplyUsage`
    // then doesn't queue it again until `DeletePart` has reset it.
    SetLoadingStatus(part, Status::Completed);
    if (!data.AssetsHandle || !SceneObject)
        co_return;

    Guard([&] {
        data.Object = data.AssetsHandle->Instantiate(SceneObject.Get());
        data.Object->SetName(part == CollisionPartIndex ? "Collision" : "Models");
        OnPartObjectCreated(part, *data.Object);
    });
}

void WorldItem::DeletePart(int part) {
    WorldItemPartData& data = m_PartData[part];
    if (data.LoadingStatus == Status::None)
        return;
    SetLoadingLayer(part, NoLayer);
    // Cancelled before the object and the asset are let go, so that the load can't instantiate the
    // model afterwards.
    std::exchange(data.Load, {}).Cancel();
    if (data.Object.GetLifetime().IsBound())
        DestroyPartObject(part, std::exchange(data.Object, nullptr));
    data.AssetsHandle = {};
    // Must come before `DestroyObjectIfNotUsed`, which destroys the parent object only when both
    // parts are at `None`.
    SetLoadingStatus(part, Status::None);
    DestroyObjectIfNotUsed();
}

void WorldItem::Delete() {
    // A running job may still list this item as changed; the flag keeps `ApplyUsage` from queuing
    // its parts again.
    m_Destroyed = true;
    DeletePart(CollisionPartIndex);
    DeletePart(ModelsPartIndex);
}

void WorldItem::DestroyPartObject(int, Engine::Ref<Engine::SceneObject> object) {
    if (object)
        object->Destroy();
}

void WorldItem::CreateObjectIfNotExists() {
    if (SceneObject)
        return;
    SceneObject = Engine::SceneObject::Create(Name(), &Game::MapTransform());
    OnSceneObjectCreated();
}

void WorldItem::DestroyObjectIfNotUsed() {
    const auto isUnused = [](const WorldItemPartData& data) { return data.LoadingStatus == Status::None; };
    if (!std::ranges::all_of(m_PartData, isUnused))
        return;
    if (const auto object = std::exchange(SceneObject, nullptr))
        object->Destroy();
}

void WorldItem::SetLoadingStatus(int part, Status status) {
    CountCollisionLoad(-1);
    m_PartData[part].LoadingStatus = status;
    CountCollisionLoad(+1);
}

void WorldItem::SetLoadingLayer(int part, int layer) {
    // The queue finds an entry by all its fields, so the old layer is needed to take it out.
    const int previous = std::exchange(m_PartData[part].LoadingLayer, layer);
    if (previous != NoLayer)
        LoadQueue::Remove({part, previous, this});
    if (layer != NoLayer)
        LoadQueue::Add({part, layer, this});
}

// Reads the current cell and status, so call it with -1 before either changes and with +1 after.
void WorldItem::CountCollisionLoad(int change) const {
    const Status status = m_PartData[CollisionPartIndex].LoadingStatus;
    if (m_Cell && (status == Status::InCreateQueue || status == Status::Loading))
        m_Cell->CollisionLoadingCount += change;
}

} // namespace Drovik
