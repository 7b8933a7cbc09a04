#pragma once

#include "game/physics/vehicles/WheelPhysics.h"
#include "game/world/EntitiesDatabase.h"

namespace Drovik::Vehicles {

/// One wheel of a vehicle. It carries the physics, and is listed for whatever shows or sounds a wheel.
class VehicleWheel final : public Engine::Component {
public:
    WheelPhysics& Physics() const { return *m_Physics; }

private:
    void OnCreate() override { m_Physics = Object().Add<WheelPhysics>(); }
    void OnEnable() override { EntitiesDatabase::Get().VehicleWheels.push_back(this); }
    void OnDisable() override { std::erase(EntitiesDatabase::Get().VehicleWheels, this); }

    Engine::Ref<WheelPhysics> m_Physics;
};

} // namespace Drovik::Vehicles
