/*
 * Vehicles are kept in a map by id, from the moment they are asked for until they are removed.
 * Create checks the request, adds an entry and starts CreateWhenLoaded, which waits for the model,
 * builds the vehicle and fills in the entry's GameHandle. Until then Get yields null, and GetWait
 * polls Get. Remove takes the entry out, which also ends a creation still under way.
 */
#include "game/vehicles/VehiclesPool.h"

#include "engine/base/Log.h"
#include "engine/model/Model.h"
#include "engine/scene/SceneLocal.h"
#include "game/data/definitions/DefinitionDatabase.h"
#include "game/vehicles/VehicleManager.h"
#include "game/world/stream/WorldStream.h"

namespace Drovik::Vehicles::VehiclesPool {
namespace {

using Engine::Ref;
using Engine::SceneObject;

/// Its creation is its task, so removing it while the model loads ends that.
struct Item final : Engine::TaskOwner {
    Engine::Asset<Engine::Model> MainAssetHandle;
    Ref<BaseVehicle> GameHandle;
};

struct Pool {
    std::map<int, Item> Items;
    Ref<SceneObject> VehiclesObject;
};

Engine::SceneLocal<Pool> s_Pool;

// The item may be held by reference across the wait: a map doesn't move its elements, and the task
// ends with its item. The parameters are copied, as the caller's may be gone by then.
Engine::Task<> CreateWhenLoaded(Item& item, CreateVehicleParams params, const VehicleDefinition* definition) {
    if (!co_await item.MainAssetHandle)
        co_return;

    SceneObject& object = item.MainAssetHandle->Instantiate(&*s_Pool->VehiclesObject);
    object.SetPose({}, {});
    auto* modelData = object.Get<VehicleModelData>();
    BaseVehicle* vehicle = modelData ? VehicleManager::SetupObject(object, definition->Type, *modelData) : nullptr;
    if (!vehicle) {
        Log::Warning("Attempt to create an invalid vehicle: {}", definition->Name);
        object.Destroy();
        co_return;
    }

    // Set before Setup, so that Get finds the vehicle during it and Remove can reach the vehicle
    // if it fails.
    item.GameHandle = vehicle;
    if (!vehicle->Setup(params, *definition, *modelData)) {
        object.SetActive(false);
        // This takes the item out of the pool, so `item` must not be used after it.
        Remove(params.ID);
        co_return;
    }
    vehicle->SetPosition(params.Position, true);
    VehicleManager::ApplySpawnInfo(*vehicle);
}

} // namespace

void Initialize() {
    s_Pool->VehiclesObject = SceneObject::Create("Vehicles");
}

void Create(const CreateVehicleParams& params) {
    const auto* definition = DefinitionDatabase::Get<VehicleDefinition>(params.Model);
    if (!definition)
        return;
    // Checked before the entry is added, so that a refused vehicle leaves nothing behind.
    if (!WorldStream::IsValidPosition(params.Position) || !std::isfinite(params.Rotation))
        throw Error("Vehicle {} is placed outside the world", params.ID);
    // A taken id leaves the existing entry untouched.
    const auto [entry, isNew] = s_Pool->Items.try_emplace(params.ID);
    if (!isNew)
        throw Error("There is a vehicle {} already", params.ID);

    entry->second.MainAssetHandle = Engine::Asset<Engine::Model>::Load(definition->ModelAssetPath);
    CreateWhenLoaded(entry->second, params, definition);
}

void Remove(int id) {
    // Extracted first, so Get no longer finds the vehicle while it is being removed. The item
    // itself lives until the end of this function.
    const auto entry = s_Pool->Items.extract(id);
    if (!entry)
        return;
    VehicleManager::DropSpawnInfo(id);
    if (const Ref<BaseVehicle>& vehicle = entry.mapped().GameHandle)
        vehicle->Remove();
}

BaseVehicle* Get(int id) {
    const auto entry = s_Pool->Items.find(id);
    return entry == s_Pool->Items.end() ? nullptr : entry->second.GameHandle.Get();
}

Engine::Task<Ref<BaseVehicle>> GetWait(int id, bool onlyCreated) {
    constexpr float Patience = 10;
    if (onlyCreated && !s_Pool->Items.contains(id))
        co_return nullptr;
    if (!co_await Engine::WaitUntil([id] { return Get(id); }, Patience))
        throw Error("Gave up waiting for vehicle {}", id);
    co_return Get(id);
}

BaseVehicle* GetNearest(const Vector3& point, float maxDistance) {
    BaseVehicle* nearest = nullptr;
    for (const auto& [id, item] : s_Pool->Items) {
        if (!item.GameHandle)
            continue;
        // The limit shrinks with each hit: within 50, a vehicle at 30 lowers it to 30, and one at
        // 40 is then passed over. Of two equally near, the one with the lower id stays.
        if (const float distance = Math::Distance(item.GameHandle->Object().Position(), point);
            distance < maxDistance) {
            maxDistance = distance;
            nearest = item.GameHandle.Get();
        }
    }
    return nearest;
}

} // namespace Drovik::Vehicles::VehiclesPool
