#include "game/physics/vehicles/WheeledVehiclePhysicsSystem.h"

#include "engine/async/Jobs.h"
#include "game/physics/vehicles/WheeledVehiclePhysics.h"
#include "game/world/EntitiesDatabase.h"

namespace Drovik {
namespace {

/// A vehicle takes under a microsecond, so a smaller batch isn't worth waking a worker for.
constexpr size_t VehiclesPerBatch = 256; ///< with fewer, passing them between cores costs more than it saves

/// By index: a hook may enable or disable a vehicle. One that fails doesn't hold up the others.
template <class T>
void ForEach(const std::vector<T*>& list, auto&& visit) {
    for (size_t i = 0; i < list.size(); ++i)
        Guard([&] { visit(*list[i]); });
}

} // namespace

void WheeledVehiclePhysicsSystem::FixedUpdate() {
    const auto& vehicles = EntitiesDatabase::Get().WheeledVehiclePhysics;
    if (vehicles.empty())
        return;
    const float deltaTime = Engine::Time::DeltaTime();
    const double time = Engine::Time::Now();

    ForEach(vehicles, [](WheeledVehiclePhysics& vehicle) { vehicle.CacheData(); });
    FindGround();
    Engine::Jobs::ParallelFor(vehicles.size(), VehiclesPerBatch, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i)
            vehicles[i]->UpdatePhysicsJob(deltaTime, Engine::Physics::Gravity.y);
    });
    ForEach(vehicles, [time](WheeledVehiclePhysics& vehicle) { vehicle.UpdatePhysicsMainThread(time); });
}

void WheeledVehiclePhysicsSystem::FindGround() {
    const auto& wheels = EntitiesDatabase::Get().WheelPhysics;
    m_RaycastCommands.resize(wheels.size());
    m_RaycastHits.resize(wheels.size());
    std::ranges::transform(wheels, m_RaycastCommands.begin(), &WheelPhysics::GroundRay);
    Engine::Physics::RaycastBatch(m_RaycastCommands, m_RaycastHits);
    for (size_t i = 0; i < std::min(wheels.size(), m_RaycastHits.size()); ++i)
        wheels[i]->CacheHit(m_RaycastHits[i]);
}

void WheeledVehiclePhysicsSystem::Update() {
    for (WheelPhysics* wheel : EntitiesDatabase::Get().WheelPhysics)
        wheel->UpdateTransform(Engine::Time::DeltaTime());
}

} // namespace Drovik
