#pragma once

#include "game/physics/ShipController.h"
#include "game/vehicles/controllers/Automobile.h"

namespace Drovik::Vehicles {

/// A boat, tuned by its model's name: its engines and rudders, how it floats and how heavy it is.
class Boat : public Velmont::Keelwater::PoweredShipController, public IEngine {
public:
    bool EngineState() const override { return m_EngineState; }
    /// Runs or stops every engine.
    void SetEngineState(bool on) override;

protected:
    bool IsHelmLocal() const override;

private:
    void OnCreate() override;
    void Start() override;
    bool AcceptsHandling(const CommonVehicleHandling& handling) const override;
    void OnHandlingsUpdate() override;

    void SetupModel();
    Engine::Task<> LoadEngineSound();

    Engine::Ref<Engine::SceneObject> m_Hull;
    Engine::Ref<Engine::AudioSource> m_EngineSource;
    bool m_EngineState = true;
};

} // namespace Drovik::Vehicles
