#pragma once

#include "engine/async/Task.h"
#include "engine/math/Vector.h"
#include "game/physics/vehicles/DriveType.h"

#include <string_view>

namespace Drovik {

enum class HandlingFlags : uint32_t { Boost1G = 1, Boost2G = 2 };

/// A vehicle's driving character, from the data file or the server. Wheeled vehicles use only part of it.
struct CommonVehicleHandling {
    float Mass = 0;
    float TurnMass = 0;
    float DragMultiplier = 0;
    Vector3 CenterOfMass;
    uint8_t PercentSubmerged = 0;
    float TractionMultiplier = 0;
    float TractionLoss = 0;
    float TractionBias = 0;
    int NumberOfGears = 0;
    float MaxGearVelocity = 0; ///< km/h; what the gears and the engine are made for
    float EngineAcceleration = 0;
    float EngineInertia = 0;
    Drovik::DriveType DriveType = DriveType::FWD;
    uint8_t EngineType = 0;
    float BrakeDeceleration = 0;
    float BrakeBias = 0;
    bool ABS = false;
    float SteeringLock = 0; ///< degrees
    float SuspensionForceLevel = 0;
    float SuspensionDampingLevel = 0;
    float SuspensionHighSpdComDamp = 0;
    float SuspensionUpperLimit = 0; ///< metres from the wheel's pivot
    float SuspensionLowerLimit = 0;
    float SuspensionBiasBetweenFrontAndRear = 0;
    float SuspensionAntiDiveMultiplier = 0;
    float SeatOffsetDistance = 0;
    float CollisionDamageMultiplier = 0;
    uint32_t ModelFlags = 0;
    Drovik::HandlingFlags HandlingFlags{};
    uint32_t MonetaryValue = 0;
    uint8_t FrontLights = 0;
    uint8_t RearLights = 0;
    uint8_t AnimGroup = 0;
    float MaxSpeedForward = 0; ///< km/h; where the limiter sets in
};

/// The records of the data file, by name.
namespace Handlings {

/// A loading step. A row that can't be read, or a name that comes twice, fails it.
Engine::Task<> Load();
/// Null for an unknown name.
const CommonVehicleHandling* Find(std::string_view name);

constexpr DriveType GetDriveType(char letter) {
    return letter == '4' ? DriveType::AWD : letter == 'R' ? DriveType::RWD : DriveType::FWD;
}

} // namespace Handlings
} // namespace Drovik
