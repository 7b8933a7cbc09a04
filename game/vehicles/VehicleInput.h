#pragma once

#include "engine/scene/Component.h"

namespace Drovik::Vehicles {

class WheeledVehicle;

/// Turns the player's controls into a vehicle's pedals and steering. It is there only while the local player drives,
/// and does nothing on a vehicle without wheels.
class VehicleInput final : public Engine::Component {
    void OnCreate() override;
    void OnEnable() override { Release(); }
    void OnDisable() override { Release(); }
    void Update() override;

    void Release();

    Engine::Ref<WheeledVehicle> m_Target;
};

} // namespace Drovik::Vehicles
