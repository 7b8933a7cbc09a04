#include "game/core/LayerManager.h"
#include "game/physics/Buoyancy.h"
#include "game/vehicles/BaseVehicle.h"
#include "game/vehicles/controllers/Boat.h"

namespace Drovik::Vehicles {
namespace {

/// How a land vehicle floats: on two force points a side, lightly, righting itself as it goes down.
constexpr int LandDivisions = 2;
constexpr float LandDisplacement = 12; ///< m/s²

struct LandFloating {
    float DepthOffset = 0.2f;
    bool IsSinking = true;
    float ImpactDisplacement = 25;
    float ImpactThreshold = 0;
    float MaxAngularVelocity = 0.5f; ///< rad/s
    float SinkSpeed = 5;
};

} // namespace

Drovik::Buoyancy* BaseVehicle::Buoyancy() const {
    return m_Buoyancy.Get();
}

/// A boat gets its floating only when it starts, and the water that it was put in may have been touched before.
void BaseVehicle::SetBuoyancy(Drovik::Buoyancy& buoyancy) {
    m_Buoyancy = buoyancy;
    for (const auto& [collider, touch] : m_WaterTouches) {
        if (touch.Water)
            buoyancy.OnWaterEnter(*touch.Water);
    }
}

void BaseVehicle::SetupVehicleBuoyancy() {
    if (dynamic_cast<Boat*>(this))
        return;
    auto& buoyancy = Object().Add<Drovik::Buoyancy>();
    m_Buoyancy = buoyancy;
    buoyancy.Mode = Drovik::Buoyancy::BuoyancyMode::Other;
    buoyancy.Divisions = LandDivisions;
    buoyancy.Displacement = LandDisplacement;
    buoyancy.GeneratePoints();
    m_StartMaxAngularVelocity = m_Rigidbody->MaxAngularVelocity();
    m_StartDisplacement = buoyancy.Displacement;
    buoyancy.ResetAsync();
    ResetBuoyancy();
    buoyancy.SetEnabled(false);
}

void BaseVehicle::ResetBuoyancy() {
    if (!m_Buoyancy || dynamic_cast<Boat*>(this))
        return;
    constexpr LandFloating Land;
    Drovik::Buoyancy& buoyancy = *m_Buoyancy;
    buoyancy.DepthOffset = Land.DepthOffset;
    buoyancy.IsSinking = Land.IsSinking;
    buoyancy.ImpactDisplacement = Land.ImpactDisplacement;
    buoyancy.ImpactThreshold = Land.ImpactThreshold;
    buoyancy.MaxAngularVelocity = Land.MaxAngularVelocity;
    buoyancy.SinkSpeed = Land.SinkSpeed;
    buoyancy.Displacement = m_StartDisplacement;
    m_Rigidbody->SetMaxAngularVelocity(m_StartMaxAngularVelocity);
}

void BaseVehicle::RouteWaterContacts() {
    for (Engine::Collider* collider : Object().GetAllInChildren<Engine::Collider>(Engine::SceneObject::Among::All)) {
        collider->WatchedLayers = Engine::MaskOf(LayerManager::Water); // not the crowd's hit boxes, which all move
        collider->OnTriggerEnter().Subscribe(*this, [this](Engine::Collider& other) { OnWaterContact(other, 1); });
        collider->OnTriggerExit().Subscribe(*this, [this](Engine::Collider& other) { OnWaterContact(other, -1); });
    }
}

/// Several of its colliders may touch one water: the floating hears of the first to enter and the last to leave.
void BaseVehicle::OnWaterContact(Engine::Collider& other, int change) {
    if (other.Object().Layer() != LayerManager::Water)
        return;
    WaterTouch& touch = m_WaterTouches[&other];
    touch.Water = other;
    touch.Count += change;
    if (change > 0 && touch.Count == 1 && m_Buoyancy)
        m_Buoyancy->OnWaterEnter(other);
    if (touch.Count > 0)
        return;
    m_WaterTouches.erase(&other);
    if (change < 0 && m_Buoyancy)
        m_Buoyancy->OnWaterExit(other);
}

} // namespace Drovik::Vehicles
