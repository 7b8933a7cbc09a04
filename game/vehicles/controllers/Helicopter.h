#pragma once

#include "game/physics/HelicopterPhysics.h"
#include "game/vehicles/controllers/Automobile.h"

namespace Drovik::Vehicles {

/// A helicopter: its model gives the rotors to spin and the skids to stand on, its handling the mass and the strength
/// of its stick.
class Helicopter : public HelicopterPhysics, public IEngine {
public:
    bool EngineState() const override { return m_EngineState; }
    void SetEngineState(bool on) override { m_EngineState = on; }

protected:
    void OnCreate() override;
    void Start() override;
    bool AcceptsHandling(const CommonVehicleHandling& handling) const override;
    void OnHandlingsUpdate() override;

private:
    Engine::Task<> LoadSound();
};

} // namespace Drovik::Vehicles
