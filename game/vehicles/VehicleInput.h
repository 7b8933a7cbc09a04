#pragma once

#include "engine/scene/Component.h"

namespace Drovik::Velmont::Keelwater {
class PoweredShipController;
}

namespace Drovik::Vehicles {

class WheeledVehicle;

/// Turns the player's controls into a vehicle's pedals and steering, or a boat's helm. It is there only while the
/// local player drives. An aircraft reads the flying keys itself, so it is left be.
class VehicleInput final : public Engine::Component {
    void OnCreate() override;
    void OnEnable() override { Release(); }
    void OnDisable() override { Release(); }
    /// Late, so that it comes after the boat has gathered its helm in its own update, whichever joined first.
    void LateUpdate() override;

    void Release();
    void UpdateWheels();
    void UpdateHelm();

    Engine::Ref<WheeledVehicle> m_Target;
    Engine::Ref<Velmont::Keelwater::PoweredShipController> m_Ship;
};

} // namespace Drovik::Vehicles
