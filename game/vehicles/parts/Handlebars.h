#pragma once

#include "game/physics/vehicles/WheeledVehiclePhysics.h"

namespace Drovik::Vehicles {

/// Turns a handlebar, or a fork, with the vehicle's steering, from where the model put it. Main thread only.
class Handlebars final : public Engine::Component {
public:
    /// `axis` is the world direction about which it turns; it is kept in the handlebar's own space.
    void Setup(WheeledVehiclePhysics& physics, const Vector3& axis);

private:
    void OnCreate() override { m_Rotation = Object().LocalRotation(); }
    void Update() override;

    Engine::Ref<WheeledVehiclePhysics> m_Physics;
    Vector3 m_Axis = Math::Up;
    Quaternion m_Rotation; ///< the local one of the model
};

} // namespace Drovik::Vehicles
