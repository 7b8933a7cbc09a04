#pragma once

#include "engine/physics/Collider.h"

namespace Drovik::Vehicles {

class BaseVehicle;
class VehicleDoor;

enum class VehiclePartType { Door, Seat, Exhaust, Bonnet, Boot, Misc, Hookup };
enum class VehiclePartSide { None, Left, Right, Front, Rear };

/// A named piece of a vehicle's model, on an object below the vehicle's.
class VehiclePart : public Engine::Component {
public:
    VehiclePart(VehiclePartType type, VehiclePartSide side) : m_Type(type), m_Side(side) {}

    VehiclePartType Type() const { return m_Type; }
    VehiclePartSide Side() const { return m_Side; }
    BaseVehicle& Vehicle() const { return *m_Vehicle; }
    /// Those that were on and below its object when it was created.
    const std::vector<Engine::Ref<Engine::Collider>>& Colliders() const { return m_Colliders; }

protected:
    void OnCreate() override;
    /// The sphere by which a saddle and a hookup find each other.
    Engine::Collider& AddCouplingTrigger();

private:
    VehiclePartType m_Type;
    VehiclePartSide m_Side;
    Engine::Ref<BaseVehicle> m_Vehicle;
    std::vector<Engine::Ref<Engine::Collider>> m_Colliders;
};

class VehicleSeat final : public VehiclePart {
public:
    VehicleSeat(VehiclePartSide side, uint8_t index) : VehiclePart(VehiclePartType::Seat, side), m_Index(index) {}

    uint8_t Index() const { return m_Index; }
    bool IsDriver() const { return m_Index == 0; }

    Engine::Ref<VehicleDoor> Door; ///< if one serves it

private:
    uint8_t m_Index;
};

/// Where a trailer sits on a truck's saddle.
class Hookup final : public VehiclePart {
public:
    Hookup() : VehiclePart(VehiclePartType::Hookup, VehiclePartSide::None) {}

private:
    void OnCreate() override;
};

/// Makes every solid collider of one list pass through every one of the other, or meet it again.
void IgnoreCollisions(std::span<const Engine::Ref<Engine::Collider>> first,
                      std::span<const Engine::Ref<Engine::Collider>> second, bool ignore = true);
std::vector<Engine::Ref<Engine::Collider>> CollidersBelow(const Engine::SceneObject& object);

} // namespace Drovik::Vehicles
