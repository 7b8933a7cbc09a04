/*
 * Each frame, all vehicles are cached first, then updated in parallel batches, and finally applied
 * one by one.
 */
#include "game/vehicles/VehicleUpdateSystem.h"

#include "engine/async/Jobs.h"
#include "engine/render/Camera.h"
#include "game/vehicles/BaseVehicle.h"
#include "game/world/EntitiesDatabase.h"

namespace Drovik::Vehicles {

void VehicleUpdateSystem::Update() {
    constexpr size_t VehiclesPerBatch = 256; // a vehicle's share is so small that fewer aren't worth a worker
    const auto& vehicles = EntitiesDatabase::Get().Vehicles;
    const Engine::Camera* camera = Engine::Camera::Main();
    // Without a main camera, distances are taken from the world's origin.
    const Vector3 eye = camera ? camera->Object().Position() : Vector3();
    const float deltaTime = Engine::Time::DeltaTime();

    for (BaseVehicle* vehicle : vehicles)
        vehicle->CacheMainThreadData();
    Engine::Jobs::ParallelFor(vehicles.size(), VehiclesPerBatch, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i)
            vehicles[i]->UpdateJob(deltaTime, eye);
    });
    // An index is used and the size read anew each turn, so that a list changed by a vehicle's
    // update leaves no stale iterator.
    for (size_t i = 0; i < vehicles.size(); ++i)
        vehicles[i]->UpdateMainThread();
}

} // namespace Drovik::Vehicles
