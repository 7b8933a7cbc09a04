#pragma once

#include "engine/scene/SceneObject.h"

namespace Drovik::Kestova {

class AirplaneController;

/// The fuel that an aeroplane carries, for its instruments: it burns by the power lever's place.
class AirplaneFuelTank final : public Engine::Component {
public:
    float fuelCapacity = 26;   ///< gallons
    float fuelBurnRate = 6.1f; ///< gallons an hour at full throttle

    float CurrentFuel() const { return currentFuel; }
    float NormalizedFuel() const { return normalizedFuel; }

    /// Fills it.
    void InitFuel();
    /// Negative amounts drain it; it holds between empty and full.
    void AddFuel(float fuelAmount);
    /// In a physics step, by the throttle, 0..1.
    void UpdateFuel(float throttle);

private:
    void OnCreate() override { InitFuel(); }
    void FixedUpdate() override;

    float currentFuel = 0, normalizedFuel = 0;
};

} // namespace Drovik::Kestova
