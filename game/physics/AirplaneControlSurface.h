#pragma once

#include "engine/scene/SceneObject.h"
#include "game/physics/AirplaneInput.h"

namespace Drovik::Kestova {

class AirplaneController;

enum class ControlSurfaceType { RUDDER = 0, ELEVATOR = 1, FLAP = 2, AILERON_LEFT = 3, AILERON_RIGHT = 4, WHEEL = 5 };

/// A moving part of the airframe: a rudder, an elevator, a flap, an aileron or a gear leg that folds. It turns towards
/// its goal each frame, about a fixed axis or about the hinge that a reference point gives.
class AirplaneControlSurface final : public Engine::Component {
public:
    ControlSurfaceType type = ControlSurfaceType::RUDDER;
    Vector3 rotationAxis{1, 0, 0}; ///< in the part's own space
    float maxAngle = 30;           ///< degrees
    float smoothSpeed = 2;
    Engine::Ref<Engine::SceneObject> surfaceObject;
    Engine::Ref<Engine::SceneObject> relativePosition; ///< optional: with `surfaceObject`, the hinge's line

    float GoalAngle() const { return goalAngle; }
    bool IsCustomRotationAxis() const { return isCustomRotationAxis; }

    /// Enters it into the controller's table. The left aileron takes its hinge from the right one's, mirrored, so the
    /// right one must come first; without that reference the left keeps its own axis.
    void Initialize(AirplaneController& controller);
    /// In a physics step: the goal that the pilot's input asks for.
    void UpdateInput(const AirplaneInput& input);
    void SetInput(float inputValue) { goalAngle = maxAngle * inputValue; }

private:
    void Start() override;
    void Update() override;

    float goalAngle = 0;
    Quaternion startRotation;
    float currentRotationAngle = 0;
    bool isCustomRotationAxis = false;
};

} // namespace Drovik::Kestova
