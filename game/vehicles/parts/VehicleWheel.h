#pragma once

#include "game/physics/vehicles/WheelPhysics.h"
#include "game/vehicles/effects/TireParticles.h"
#include "game/world/EntitiesDatabase.h"

namespace Drovik::Vehicles {

/// One wheel of a vehicle. It carries the physics, and is listed for whatever shows or sounds a wheel.
class VehicleWheel final : public Engine::Component {
public:
    WheelPhysics& Physics() const { return *m_Physics; }
    TireParticles& Particles() const { return *m_Particles; }

    /// The trail of tyre marks that this wheel is laying: the index of its last point, or -1, and its material.
    int64_t LastTireMarksIndex = -1;
    const Engine::Material* LastTireMarksMaterial = nullptr;

private:
    void OnCreate() override {
        m_Physics = Object().Add<WheelPhysics>();
        m_Particles = std::make_unique<TireParticles>(*m_Physics);
    }
    void OnDestroy() override { m_Particles->Destroy(); }
    void OnEnable() override { EntitiesDatabase::Get().VehicleWheels.push_back(this); }
    void OnDisable() override { std::erase(EntitiesDatabase::Get().VehicleWheels, this); }

    Engine::Ref<WheelPhysics> m_Physics;
    std::unique_ptr<TireParticles> m_Particles;
};

} // namespace Drovik::Vehicles
