#pragma once

#include "engine/physics/HingeJoint.h"
#include "game/vehicles/parts/VehiclePart.h"

namespace Drovik::Vehicles {

/// A part that swings open. While it is shut it is just a piece of the vehicle's body. To open, its children move to a
/// body of their own on a hinge, and come back once that is shut again.
class VehicleHingePart : public VehiclePart {
public:
    /// `speed` is the strength of the spring. A later close gives up if it finds the part beyond `limit` degrees.
    void Open(float speed, float limit = Math::Infinity);
    void Close(float speed);
    /// Leaves it hanging where it is.
    void Stop();

    /// Also true once it has been torn off.
    bool IsOpen() const { return bool(m_HingeObject); }
    /// Degrees from shut, towards open.
    float OpenAngle() const;

protected:
    /// `direction` is the sign of the angle about `axis` at which it is open.
    VehicleHingePart(VehiclePartType type, VehiclePartSide side, const Vector3& axis, float direction)
        : VehiclePart(type, side), m_Axis(axis), m_Direction(direction) {}

private:
    void FixedUpdate() override;
    void OnDestroy() override;

    void BuildHinge();
    void RemoveHinge();
    void SetOwnShapesEnabled(bool enabled) const;
    Engine::Task<> WatchClosing();

    Vector3 m_Axis;
    float m_Direction;
    float m_OpenAngleLimit = Math::Infinity;
    bool m_IsClosing = false;
    Engine::Ref<Engine::SceneObject> m_HingeObject;
    Engine::Ref<Engine::HingeJoint> m_HingeJoint;
    Engine::Task<> m_Closing;
};

class VehicleDoor final : public VehicleHingePart {
public:
    explicit VehicleDoor(VehiclePartSide side)
        : VehicleHingePart(VehiclePartType::Door, side, Math::Up, side == VehiclePartSide::Left ? 1 : -1) {}

    Engine::Ref<VehicleSeat> Seat; ///< the one it serves
};

class VehicleBonnet final : public VehicleHingePart {
public:
    VehicleBonnet() : VehicleHingePart(VehiclePartType::Bonnet, VehiclePartSide::Front, -Math::Right, 1) {}
};

class VehicleBoot final : public VehicleHingePart {
public:
    VehicleBoot() : VehicleHingePart(VehiclePartType::Boot, VehiclePartSide::Rear, -Math::Right, -1) {}
};

} // namespace Drovik::Vehicles
