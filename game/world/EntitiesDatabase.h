#pragma once

#include "engine/scene/SceneLocal.h"

#include <vector>

namespace Drovik {

class WheelPhysics;
class WheeledVehiclePhysics;

namespace Vehicles {
class BaseVehicle;
class VehicleWheel;
} // namespace Vehicles

/// The live components that the vehicle systems walk, in order of registration. Each adds and removes itself, on the
/// main thread and never while a job runs.
struct EntitiesDatabase {
    static EntitiesDatabase& Get() {
        static Engine::SceneLocal<EntitiesDatabase> database;
        return *database;
    }

    std::vector<Drovik::WheelPhysics*> WheelPhysics;
    std::vector<Drovik::WheeledVehiclePhysics*> WheeledVehiclePhysics;
    std::vector<Drovik::Vehicles::VehicleWheel*> VehicleWheels;
    std::vector<Drovik::Vehicles::BaseVehicle*> Vehicles;
};

} // namespace Drovik
