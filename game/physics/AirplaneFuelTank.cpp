/*
 * Keeps the fuel level and its 0..1 share in step: filling sets both, and burning is an AddFuel
 * call with a negative amount. The physics step takes the lever's position from the controller on
 * the same object and burns nothing without one.
 */
#include "game/physics/AirplaneFuelTank.h"

#include "engine/async/Time.h"
#include "game/physics/AirplaneController.h"

namespace Drovik::Kestova {
namespace {

constexpr float SecondsAnHour = 3600;

} // namespace

void AirplaneFuelTank::InitFuel() {
    currentFuel = std::max(fuelCapacity, 0.f);
    normalizedFuel = currentFuel > 0 ? 1 : 0;
}

void AirplaneFuelTank::AddFuel(float fuelAmount) {
    // A negative capacity counts as zero, which keeps the clamp's bounds in order.
    currentFuel = Math::Clamp(currentFuel + fuelAmount, 0, std::max(fuelCapacity, 0.f));
    normalizedFuel = fuelCapacity > 0 ? currentFuel / fuelCapacity : 0;
}

void AirplaneFuelTank::UpdateFuel(float throttle) {
    // At full throttle the default rate empties 26 gallons in about 4.3 hours.
    AddFuel(-Engine::Time::DeltaTime() * fuelBurnRate * throttle / SecondsAnHour);
}

void AirplaneFuelTank::FixedUpdate() {
    auto* controller = Object().Get<AirplaneController>();
    if (!controller)
        return;
    UpdateFuel(Math::Clamp01(controller->input.stickyThrottle));
}

} // namespace Drovik::Kestova
