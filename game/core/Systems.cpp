/*
 * Builds the one scene object that carries the world-wide components and keeps hold of the lights
 * culling for callers elsewhere. `Create` must run before `LightsCulling()`, which dereferences
 * what `Create` stored.
 */
#include "game/core/Systems.h"

#include "engine/scene/SceneObject.h"
#include "game/physics/vehicles/WheeledVehiclePhysicsSystem.h"
#include "game/presentation/ambience/Sky.h"
#include "game/vehicles/VehicleUpdateSystem.h"
#include "game/world/water/TidewellDataProvider.h"

namespace Drovik::Systems {
namespace {

// Empty until `Create` has added the component to the scene object.
Engine::Ref<Drovik::LightsCulling> s_LightsCulling;

} // namespace

void Create() {
    Engine::SceneObject& systems = Engine::SceneObject::Create("Systems");
    systems.Add<Sky>();
    systems.Add<WheeledVehiclePhysicsSystem>();
    systems.Add<Vehicles::VehicleUpdateSystem>();
    systems.Add<Tidewell::TidewellDataProvider>(); // how high the water stands, for swimmers
    s_LightsCulling = systems.Add<Drovik::LightsCulling>();
}

Drovik::LightsCulling& LightsCulling() {
    return *s_LightsCulling;
}

} // namespace Drovik::Systems
