/*
 * Sets the rotation afresh from the model's pose and the current steer angle at each update, so
 * that turns never add up.
 */
#include "game/vehicles/parts/Handlebars.h"

namespace Drovik::Vehicles {

void Handlebars::Setup(WheeledVehiclePhysics& physics, const Vector3& axis) {
    m_Physics = physics;
    const Vector3 local = Math::Normalize(Object().InverseTransformDirection(axis));
    // A zero axis fails this test and falls back to Up.
    m_Axis = Math::SqrLength(local) > 0 ? local : Math::Up;
}

void Handlebars::Update() {
    if (!m_Physics)
        return;
    Object().SetLocalRotation(m_Rotation * glm::angleAxis(m_Physics->SteerAngle() * Math::Deg2Rad, m_Axis));
}

} // namespace Drovik::Vehicles
