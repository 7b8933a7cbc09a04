#pragma once

#include "game/core/LayerManager.h"
#include "game/vehicles/controllers/Airplane.h"
#include "game/vehicles/controllers/Helicopter.h"
#include "tests/support/Obstacles.h"

/// Aircraft built in the test from boxes and named parts, as their models have them, and tuned by a handling.
namespace Drovik::Testing {

/// One that no server hears of.
template <class Kind>
struct Quiet final : Kind {
    void SendUnoccupiedSyncData() override {}
};

/// Flown by the test, which sets its inputs by hand.
struct HandFlownHelicopter final : Vehicles::Helicopter {
    void SendUnoccupiedSyncData() override {}
    void ReadInputs() override {}
};

inline CommonVehicleHandling HelicopterHandling() {
    return {.Mass = 3000, .CenterOfMass = {0, 0.8f, 0}};
}

inline CommonVehicleHandling AirplaneHandling() {
    return {.Mass = 3000, .MaxGearVelocity = 200};
}

/// A cabin on four skids, whose origin stands half a metre above the ground under them, facing north.
template <class Kind = HandFlownHelicopter>
Kind& AddHelicopter(const Vector3& ground) {
    Engine::SceneObject& object = ObjectAt(ground + Vector3(0, 0.5f, 0));
    object.SetLayer(LayerManager::Vehicle);
    object.Add<Engine::Rigidbody>();
    object.Add<Engine::BoxCollider>(Vector3(2.4f, 2, 6), Vector3(0, 1, 0));
    const auto part = [&](const char* name, const Vector3& at) {
        Engine::SceneObject::Create(name, &object).SetLocalPosition(at);
    };
    part("static_rotor", {0, 2.2f, 0});
    part("moving_rotor", {0, 2.2f, 0});
    part("static_rotor2", {0.3f, 1.8f, -5});
    for (const float x : {-1.f, 1.f}) {
        part(x < 0 ? "wheel_lf_dummy" : "wheel_rf_dummy", {x, -0.1f, 1.5f});
        part(x < 0 ? "wheel_lb_dummy" : "wheel_rb_dummy", {x, -0.1f, -1.5f});
    }
    auto& helicopter = object.Add<Kind>();
    helicopter.Bounds = Bounds::FromCenter({0, 1, 0}, {2.4f, 2.4f, 11});
    helicopter.SetHandling(HelicopterHandling());
    return helicopter;
}

/// A fuselage with wings on a nose wheel and two main wheels, each on a leg that folds, an engine with two
/// propellers, ailerons, an elevator and a rudder. Its origin stands 1.2 m above the ground.
inline Vehicles::Airplane& AddAirplane(const Vector3& ground,
                                       const CommonVehicleHandling& handling = AirplaneHandling()) {
    using Engine::SceneObject;
    SceneObject& object = ObjectAt(ground + Vector3(0, 1.2f, 0));
    object.SetLayer(LayerManager::Vehicle);
    object.Add<Engine::Rigidbody>();
    object.Add<Engine::BoxCollider>(Vector3(1.2f, 1.2f, 7), Vector3(0, 0.2f, 0));
    object.Add<Engine::BoxCollider>(Vector3(10, 0.15f, 1.6f), Vector3(0, 0.3f, 1.5f));
    const auto part = [&](const char* name, const Vector3& at, SceneObject* parent = nullptr) -> SceneObject& {
        SceneObject& created = SceneObject::Create(name, parent ? parent : &object);
        created.SetLocalPosition(at);
        return created;
    };
    part("wheel_rf_dummy", {0, -0.45f, 0}, &part("misc_a", {0, -0.4f, 4}));
    part("wheel_lb_dummy", {0, -0.45f, 0}, &part("gear_l", {-1.2f, -0.4f, 1}));
    part("wheel_rb_dummy", {0, -0.45f, 0}, &part("gear_r", {1.2f, -0.4f, 1}));
    part("wheel_lf_dummy", {0, -0.85f, 4});
    SceneObject& engine = part("engine", {0, 0.2f, 3.5f});
    engine.SetLocalRotation(Math::Euler(0, 5, 0));
    part("propdom", {0, 0, 0.2f}, &engine);
    part("propdum", {0, 0, 0.2f}, &engine);
    part("aileron_r", {4, 0.3f, 0.9f});
    part("aileron_pos", {4.5f, 0.3f, 0.9f});
    part("aileron_l", {-4, 0.3f, 0.9f});
    part("elevator_r", {0, 0.4f, -3.3f});
    part("rudder", {0, 1, -3.4f});
    part("rudder_pos", {0, 1.5f, -3.4f});

    auto& airplane = object.Add<Quiet<Vehicles::Airplane>>();
    airplane.Bounds = Bounds::FromCenter({0, 0, 0}, {10, 2.4f, 7});
    airplane.SetHandling(handling);
    return airplane;
}

} // namespace Drovik::Testing
