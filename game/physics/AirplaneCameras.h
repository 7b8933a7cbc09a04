#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace Drovik::Kestova {

class AirplaneController;

/// Keeps its object behind and above an aeroplane, and never closer to the ground below than `minHeightFromGround`.
class AirplaneCameraController : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> target;
    float distance = 5;            ///< m behind the target
    float height = 2;              ///< m above it
    float smoothSpeed = 0.5f;      ///< seconds to catch up
    float minHeightFromGround = 2; ///< m

protected:
    void Start() override { originalHeight = height; }
    void FixedUpdate() override;
    /// In a physics step, with a target.
    virtual void HandleCamera();

private:
    Vector3 smoothVel{0};
    float originalHeight = 0;
};

/// Chooses which of an aeroplane's cameras looks, and hears, when its pilot works the camera switch.
class AirplaneCameraManager final : public Engine::Component {
public:
    /// Whose `input` it follows: the pilot of the one on its object, unless set before it starts.
    Engine::Ref<AirplaneController> controller;
    std::vector<Engine::Ref<Engine::Camera>> cameras;

    int CameraIndex() const { return cameraIndex; }
    /// To the next camera, or back to the first past the last.
    void SwitchCamera();
    void DisableAllCameras();
    /// One index outside the list enables none.
    void EnableCamera(int index);

private:
    void Start() override;
    void Update() override;

    int cameraIndex = 0;
};

} // namespace Drovik::Kestova
