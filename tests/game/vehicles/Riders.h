/*
 * Gives the tests their wheel places, wheel models and handling, from which a two-wheeler or a
 * quad is put together. The wheel places and the wheel models share WheelRadius, so a wheel set at
 * its place just touches the ground at height 0.
 */
#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/models/VehicleModelData.h"
#include "game/vehicles/handling/Handlings.h"

/// The wheels and the handling of bicycles, motorbikes and quads built in the test, as the registry builds them.
namespace Drovik::Testing::Riders {

using Part = VehicleModelData::TransformComponentType;

constexpr float WheelRadius = 0.3f;

struct WheelPlace {
    std::string_view Name;
    Part Type;
    Vector3 Position; ///< of its centre, over the ground at the vehicle's feet
};

// The front wheel stands first; in FourWheels x is negative on the left.
inline const std::vector<WheelPlace> TwoWheels{{"wheel_front", Part::FrontWheel, {0, WheelRadius, 0.7f}},
                                               {"wheel_rear", Part::RearWheel, {0, WheelRadius, -0.7f}}};
inline const std::vector<WheelPlace> FourWheels{{"wheel_lf_dummy", Part::LeftFrontWheel, {-0.5f, WheelRadius, 0.6f}},
                                                {"wheel_rf_dummy", Part::RightFrontWheel, {0.5f, WheelRadius, 0.6f}},
                                                {"wheel_lb_dummy", Part::LeftBackWheel, {-0.5f, WheelRadius, -0.6f}},
                                                {"wheel_rb_dummy", Part::RightBackWheel, {0.5f, WheelRadius, -0.6f}}};

// Only the mass differs between vehicles; a test that needs a bad value overwrites one field of
// the result. The suspension limits are offsets in opposite directions, 0.12 up and 0.12 down, so
// the lower one is negative.
inline CommonVehicleHandling RiderHandling(float mass) {
    return {.Mass = mass,
            .TractionMultiplier = 1,
            .TractionBias = 0.48f,
            .NumberOfGears = 4,
            .MaxGearVelocity = 45,
            .EngineAcceleration = 20,
            .DriveType = DriveType::RWD,
            .BrakeDeceleration = 8,
            .BrakeBias = 0.5f,
            .SteeringLock = 30,
            .SuspensionForceLevel = 1,
            .SuspensionDampingLevel = 0.1f,
            .SuspensionUpperLimit = 0.12f,
            .SuspensionLowerLimit = -0.12f,
            .SuspensionBiasBetweenFrontAndRear = 0.5f,
            .MaxSpeedForward = 40};
}

/// A wheel's model: only its size matters.
inline void AddWheelModel(Engine::SceneObject& wheel) {
    Engine::MeshData data;
    // Two opposite corners are enough to give the mesh its bounds: 0.2 wide and twice WheelRadius,
    // 0.6, high and deep.
    data.Vertices = {{{-0.1f, -WheelRadius, -WheelRadius}}, {{0.1f, WheelRadius, WheelRadius}}};
    wheel.Add<Engine::MeshRenderer>(std::make_shared<Engine::Mesh>(std::move(data)));
}

} // namespace Drovik::Testing::Riders
