/*
 * Builds an aeroplane's add-on components from the JSON fields of a model's nodes.
 * RegisterAirplaneCompanions ties a type name to a function that adds the component and copies the
 * fields onto it. Fields that are left out keep the component's own defaults. Where a field names
 * other nodes by index, the function looks them up through ModelNodes and stores references to
 * them.
 */
#include "game/physics/AirplaneCompanions.h"

#include "engine/audio/Audio.h"
#include "engine/math/MathJson.h"
#include "engine/model/Model.h"
#include "game/physics/AirplaneCameras.h"
#include "game/physics/AirplaneFuelTank.h"
#include "game/physics/AirplaneInformation.h"
#include "game/physics/AirplaneLights.h"

namespace Drovik::Kestova {
namespace {

using Engine::ModelNodes;
using Engine::SceneObject;

void AddFuelTank(SceneObject& object, const Json& fields, const ModelNodes&) {
    auto& tank = object.Add<AirplaneFuelTank>();
    tank.fuelCapacity = Read(fields, "fuelCapacity", tank.fuelCapacity);
    tank.fuelBurnRate = Read(fields, "fuelBurnRate", tank.fuelBurnRate);
    // Comes last so that it runs with the capacity and burn rate from the fields, not with the
    // defaults.
    tank.InitFuel();
}

/// On a node with a light.
void AddLightController(SceneObject& object, const Json& fields, const ModelNodes&) {
    auto& light = object.Add<AirplaneLightController>();
    // The current value is passed as the fallback, so the defaults live in the component alone and
    // need no copy here.
    light.enablePulse = Read(fields, "enablePulse", light.enablePulse);
    light.pulseCurve = Read(fields, "pulseCurve", light.pulseCurve);
    light.pulseTime = Read(fields, "pulseTime", light.pulseTime);
    light.minIntensity = Read(fields, "minIntensity", light.minIntensity);
    light.maxIntensity = Read(fields, "maxIntensity", light.maxIntensity);
}

/// `lights` are the nodes of its lights.
void AddLightManager(SceneObject& object, const Json& fields, const ModelNodes& nodes) {
    std::vector<Engine::Ref<Engine::Light>> lights;
    // Each entry is a node's index, and the light is looked up on that node rather than created
    // there.
    for (const Json& node : ArrayMember(fields, "lights"))
        lights.emplace_back(nodes.ComponentAt<Engine::Light>(As<int>(node)));
    auto& manager = object.Add<AirplaneLightManager>();
    // The list has to be in place before the state is set below, or switching on would find no
    // lights to act on.
    manager.lights = std::move(lights);
    if (Read(fields, "on", false))
        manager.SetLightState(AirplaneLightManager::LightState::ON);
}

/// `target` is the node that it follows, by default the model's top.
void AddCameraController(SceneObject& object, const Json& fields, const ModelNodes& nodes) {
    auto& camera = object.Add<AirplaneCameraController>();
    const int target = Read(fields, "target", 0);
    // Index 0 is the model's top, so without the field the camera follows the whole aeroplane.
    camera.target = nodes.At(target);
    camera.distance = Read(fields, "distance", camera.distance);
    camera.height = Read(fields, "height", camera.height);
    camera.smoothSpeed = Read(fields, "smoothSpeed", camera.smoothSpeed);
    // The component takes its `height` at its start as the base for lifting, so the fields must be
    // in place by then.
    camera.minHeightFromGround = Read(fields, "minHeightFromGround", camera.minHeightFromGround);
}

/// `cameras` are the nodes that look, each given a camera and ears, all off until the manager starts.
void AddCameraManager(SceneObject& object, const Json& fields, const ModelNodes& nodes) {
    std::vector<Engine::Ref<Engine::Camera>> cameras;
    for (const Json& node : ArrayMember(fields, "cameras")) {
        SceneObject& eye = nodes.At(As<int>(node));
        // A camera or listener that the node already has is reused, so a node listed twice does
        // not get a second one.
        auto& camera = eye.GetOrAdd<Engine::Camera>();
        // Switched off here because the manager's Start is what turns the first one on; until then
        // several views and listeners would compete.
        camera.SetEnabled(false);
        eye.GetOrAdd<Engine::AudioListener>().SetEnabled(false);
        cameras.emplace_back(camera);
    }
    // The order of the field is the order of switching, and its first entry is the opening view.
    // No controller is set here, so the manager looks for one on its own object when it starts.
    object.Add<AirplaneCameraManager>().cameras = std::move(cameras);
}

void AddInformation(SceneObject& object, const Json&, const ModelNodes&) {
    object.Add<AirplaneInformation>();
}

} // namespace

void RegisterAirplaneCompanions() {
    using Engine::Model;
    // These strings are the type names that model data uses, so renaming one cuts off the models
    // that carry it. The fuel tank and the instruments ask for Model::Parts::All; the others keep
    // the default of RegisterComponent.
    Model::RegisterComponent("AirplaneFuelTank", AddFuelTank, Model::Parts::All);
    Model::RegisterComponent("AirplaneLightController", AddLightController);
    Model::RegisterComponent("AirplaneLightManager", AddLightManager);
    Model::RegisterComponent("AirplaneCameraController", AddCameraController);
    Model::RegisterComponent("AirplaneCameraManager", AddCameraManager);
    Model::RegisterComponent("AirplaneInformation", AddInformation, Model::Parts::All);
}

} // namespace Drovik::Kestova
