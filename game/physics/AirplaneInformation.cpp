/*
 * Refreshes the cached instrument readings in each physics step from the controller's object,
 * engines and aerodynamics, so that the getters only return stored values. Without a controller
 * the readings stay as they were.
 */
#include "game/physics/AirplaneInformation.h"

#include "game/physics/AirplaneController.h"

namespace Drovik::Kestova {

void AirplaneInformation::Start() {
    if (!controller)
        controller = Object().Get<AirplaneController>();
}

void AirplaneInformation::FixedUpdate() {
    if (controller)
        UpdateInformation();
}

void AirplaneInformation::UpdateInformation() {
    // The controller must be set here; FixedUpdate checks it before calling.
    const Engine::SceneObject& airframe = controller->Object();
    const Vector3 position = airframe.Position();
    meanSeaLevel = position.y * metersToFeet;
    // Measured to what is below the aeroplane, not to its own wing.
    const Engine::QueryFilter others{
        .Skip = [&airframe](const Engine::Collider& collider) { return collider.Object().IsBelow(airframe); }};
    // With the aeroplane at 100 m and a hit at 40 m, this reads 60 * 3.28084, about 197 feet.
    if (const auto ground = Engine::Physics::Raycast(position, -Math::Up, Math::Infinity, others))
        aboveGroundLevel = (position.y - ground->Point.y) * metersToFeet;
    averageRMP = CalculateAvgRPM();
    if (const AirplaneAerodynamics* aero = controller->Aero()) {
        milesPerHour = aero->MPH();
        knotsPerHour = aero->Knots();
    }
}

float AirplaneInformation::CalculateAvgRPM() const {
    float sum = 0;
    int count = 0;
    for (const auto& engine : controller->engines) {
        // Empty slots are left out of the mean, but stopped engines count: 2400 and 0 RPM give
        // 1200.
        if (engine) {
            sum += engine->RPM();
            ++count;
        }
    }
    return count == 0 ? 0 : sum / static_cast<float>(count);
}

} // namespace Drovik::Kestova
