#pragma once

#include "game/physics/AirplaneAerodynamics.h"
#include "game/physics/AirplaneEngine.h"
#include "game/physics/AirplaneWheel.h"
#include "game/vehicles/BaseVehicle.h"

#include <map>

namespace Drovik::Kestova {

/// A vehicle whose flight physics begin once its kind has built its parts.
class AirplaneRigidbodyController : public Vehicles::BaseVehicle {
public:
    bool IsFlying() const { return rBody.Get() != nullptr; } ///< its physics have begun

protected:
    void FixedUpdate() override;
    /// Called by the kind when its parts are there. Until then the physics step is only the vehicle's.
    virtual void StartController();
    virtual void ApplyPhysics() {}

    Engine::Ref<Engine::Rigidbody> rBody;
    Engine::Ref<Engine::AudioSource> aSource;
};

/// An aeroplane: engines, aerodynamics, control surfaces and wheels, in that order each physics step.
class AirplaneController : public AirplaneRigidbodyController {
public:
    static constexpr float poundsToKg = 0.453592f;

    AirplaneInput input;
    bool isWheelsOpen = true; ///< the gear is down
    float weight = 700;
    bool isPounds = false;
    Engine::Ref<Engine::SceneObject> centerOfGravity;
    std::vector<Engine::Ref<AirplaneEngine>> engines;
    std::vector<Engine::Ref<AirplaneWheel>> wheels;
    std::vector<Engine::Ref<AirplaneControlSurface>> controlSurfaces;
    std::map<ControlSurfaceType, Engine::Ref<AirplaneControlSurface>> controlSurfacesByType;

    AirplaneAerodynamics* Aero() const { return aerodynamics.Get(); }
    /// Raises or lowers the gear, unless something below is within its reach.
    void ToggleWheels();

protected:
    void OnCreate() override;
    void Update() override;
    void StartController() override;
    void ApplyPhysics() override;

private:
    void ApplyEngines();
    void ApplyAerodynamics();
    void UpdateControlSurfaces();
    void UpdateWheels();

    Engine::Ref<AirplaneAerodynamics> aerodynamics;
    bool m_WasPiloted = false;
    bool m_Followed = false; ///< it follows the records of a pilot on another client
};

} // namespace Drovik::Kestova
