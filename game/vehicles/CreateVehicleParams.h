#pragma once

#include "engine/math/Vector.h"

namespace Drovik::Vehicles {

/// A vehicle as the server announces it, in the client's axes. Its health, interior and damage have no effect.
struct CreateVehicleParams {
    uint16_t ID = 0;
    int32_t Model = 0;
    Vector3 Position;
    float Rotation = 0; ///< degrees about the vertical
    uint8_t FirstColor = 0;
    uint8_t SecondColor = 0;
    float Health = 0;
    uint8_t Interior = 0;
    uint32_t DoorDamageStatus = 0;
    uint32_t PanelDamageStatus = 0;
    uint8_t LightDamageStatus = 0;
    uint8_t TireDamageStatus = 0;
    uint8_t AddSiren = 0;
};

} // namespace Drovik::Vehicles
