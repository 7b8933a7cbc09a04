/*
 * Turns rudders, elevators, flaps, ailerons and gear legs towards an angle that the pilot's input
 * sets. The goal changes in the physics step and the visible part eases after it each frame. A
 * part with a fixed axis is posed from its starting rotation, while one with a hinge taken from a
 * reference point is turned by small increments.
 */
#include "game/physics/AirplaneControlSurface.h"

#include "engine/async/Time.h"
#include "game/physics/AirplaneController.h"

namespace Drovik::Kestova {

void AirplaneControlSurface::Start() {
    if (!surfaceObject)
        return;
    startRotation = surfaceObject->LocalRotation();
    if (relativePosition) {
        // Both positions are local, so the two objects need the same parent for the difference to
        // be the hinge's line.
        rotationAxis = relativePosition->LocalPosition() - surfaceObject->LocalPosition();
        isCustomRotationAxis = true;
    }
}

void AirplaneControlSurface::Initialize(AirplaneController& controller) {
    // The first surface of a type keeps the entry; a second flap, say, is not entered but still
    // works.
    controller.controlSurfacesByType.try_emplace(type, this);
    if (type != ControlSurfaceType::AILERON_LEFT || !surfaceObject)
        return;
    const auto right = controller.controlSurfacesByType.find(ControlSurfaceType::AILERON_RIGHT);
    if (right == controller.controlSurfacesByType.end() || !right->second || !right->second->relativePosition)
        return;
    const Vector3 hinge = right->second->relativePosition->LocalPosition();
    const Vector3 own = surfaceObject->LocalPosition();
    // Mirrors the right hinge point across x = 0: a point at (3, 0, 1) and a left aileron at (-2,
    // 0, 0) give the axis (-1, 0, 1).
    rotationAxis = Vector3(-hinge.x - own.x, hinge.y - own.y, hinge.z - own.z);
    isCustomRotationAxis = true;
}

void AirplaneControlSurface::UpdateInput(const AirplaneInput& input) {
    using enum ControlSurfaceType;
    switch (type) {
    case RUDDER: goalAngle = maxAngle * input.yaw; break;
    case ELEVATOR: goalAngle = maxAngle * input.pitch; break;
    case FLAP: goalAngle = maxAngle * input.Flaps(); break; // a notch at a time: its angle is that of one
    case AILERON_LEFT:
    // Both ailerons get the same goal, so their opposite movement has to come from their axes, as
    // with the mirrored hinge. A roll of 0.5 with 30 degrees gives -15.
    case AILERON_RIGHT: goalAngle = maxAngle * -input.roll; break;
    // Resets the leg's goal, so a value from SetInput holds only if it is set after this in the
    // step.
    case WHEEL: goalAngle = 0; break;
    }
}

void AirplaneControlSurface::Update() {
    if (!surfaceObject)
        return;
    const float dt = Engine::Time::DeltaTime();
    if (!isCustomRotationAxis) {
        // Built from the starting rotation, so errors do not pile up. The axis acts as Euler
        // weights: (1, 0, 0) times 30 is a turn of 30 about x.
        const Quaternion goal = startRotation * Math::Euler(rotationAxis * goalAngle);
        surfaceObject->SetLocalRotation(Math::Slerp(surfaceObject->LocalRotation(), goal, dt * smoothSpeed));
        return;
    }
    const float angle = currentRotationAngle + (goalAngle - currentRotationAngle) * Math::Clamp01(dt * smoothSpeed);
    // The part already stands at `currentRotationAngle`, so just the difference is added: from 10
    // towards 30 with a factor of 0.1, the angle becomes 12 and the turn is 2. Any other change to
    // the local rotation would stay in it.
    surfaceObject->SetLocalRotation(surfaceObject->LocalRotation() *
                                    Math::AngleAxis(angle - currentRotationAngle, rotationAxis));
    currentRotationAngle = angle;
}

} // namespace Drovik::Kestova
