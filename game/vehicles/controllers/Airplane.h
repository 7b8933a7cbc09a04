#pragma once

#include "game/physics/AirplaneController.h"
#include "game/vehicles/controllers/Automobile.h"

namespace Drovik::Vehicles {

/// An aeroplane, built from its model's named parts: a centre of gravity, three wheels on folding legs, an engine with
/// two propellers, ailerons, an elevator and a rudder. Its handling sets the strength of all of them.
class Airplane : public Kestova::AirplaneController, public IEngine {
public:
    bool EngineState() const override { return m_EngineState; }
    /// Also for an engine that is still loading: it starts in this state.
    void SetEngineState(bool on) override;

protected:
    void Start() override;
    bool AcceptsHandling(const CommonVehicleHandling& handling) const override;
    void OnHandlingsUpdate() override;

private:
    Engine::Task<> StartAsync();
    void SetupWheels();
    Engine::Task<> SetupEngine();
    void SetupControlSurfaces();

    bool m_EngineState = false;
};

} // namespace Drovik::Vehicles
