#include "game/core/Systems.h"

#include "engine/scene/SceneObject.h"
#include "game/physics/vehicles/WheeledVehiclePhysicsSystem.h"

namespace Drovik::Systems {

void Create() {
    Engine::SceneObject& systems = Engine::SceneObject::Create("Systems");
    systems.Add<WheeledVehiclePhysicsSystem>();
}

} // namespace Drovik::Systems
