#pragma once

#include "engine/scene/SceneLocal.h"

#include <vector>

namespace Drovik {

class WheelPhysics;
class WheeledVehiclePhysics;

/// The live components that the vehicle systems walk, in order of registration. Each adds and removes itself, on the
/// main thread and never while a job runs.
struct EntitiesDatabase {
    static EntitiesDatabase& Get() {
        static Engine::SceneLocal<EntitiesDatabase> database;
        return *database;
    }

    std::vector<Drovik::WheelPhysics*> WheelPhysics;
    std::vector<Drovik::WheeledVehiclePhysics*> WheeledVehiclePhysics;
};

} // namespace Drovik
