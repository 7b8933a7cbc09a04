/*
 * Moves a chase camera behind an aeroplane and switches between the cameras fitted to it. The
 * chase camera recomputes its goal on each physics step and glides there, while the manager polls
 * the pilot's switch once a frame. Switching turns the whole list off before turning one on, so
 * views and listeners change together.
 */
#include "game/physics/AirplaneCameras.h"

#include "engine/async/Time.h"
#include "engine/audio/Audio.h"
#include "engine/math/Smoothing.h"
#include "engine/physics/Physics.h"
#include "game/physics/AirplaneController.h"

namespace Drovik::Kestova {
namespace {

// The listener on the camera's object follows the camera, so that sound is heard from where the
// view is. An empty reference is skipped.
void SetCameraEnabled(const Engine::Ref<Engine::Camera>& camera, bool enabled) {
    if (!camera)
        return;
    camera->SetEnabled(enabled);
    if (auto* listener = camera->Object().Get<Engine::AudioListener>())
        listener->SetEnabled(enabled);
}

} // namespace

void AirplaneCameraController::FixedUpdate() {
    if (target)
        HandleCamera();
}

void AirplaneCameraController::HandleCamera() {
    // Lifted when the ground comes too near; it is not lowered again. The aeroplane below it is no ground.
    const Engine::QueryFilter groundOnly{
        .Skip = [this](const Engine::Collider& collider) { return collider.Object().IsBelow(*target); }};
    if (const auto ground = Engine::Physics::Raycast(Object().Position(), -Math::Up, Math::Infinity, groundOnly);
        ground && ground->Distance < minHeightFromGround)
        height = originalHeight + (minHeightFromGround - ground->Distance);

    // Behind along the target's nose but above along the world's up, so a roll does not swing the
    // camera round.
    const Vector3 goal = target->Position() - target->Forward() * distance + Math::Up * height;
    Object().SetPosition(
        Math::SmoothDamp(Object().Position(), goal, smoothVel, smoothSpeed, Engine::Time::DeltaTime()));
    // Measured after the move, so that the camera faces the target from its new place.
    const Vector3 toTarget = target->Position() - Object().Position();
    if (Math::Length(toTarget) > 1e-5f)
        Object().SetRotation(Math::LookRotation(Math::Normalize(toTarget)));
}

void AirplaneCameraManager::Start() {
    if (!controller)
        controller = Object().Get<AirplaneController>();
    DisableAllCameras();
    EnableCamera(0);
}

void AirplaneCameraManager::Update() {
    if (controller && controller->input.cameraSwitch)
        SwitchCamera();
}

void AirplaneCameraManager::SwitchCamera() {
    if (cameras.empty())
        return;
    DisableAllCameras();
    // With three cameras, index 2 goes back to 0. A list of one turns its camera off and on again.
    cameraIndex = cameraIndex + 1 >= static_cast<int>(cameras.size()) ? 0 : cameraIndex + 1;
    EnableCamera(cameraIndex);
}

void AirplaneCameraManager::DisableAllCameras() {
    for (const auto& camera : cameras)
        SetCameraEnabled(camera, false);
}

// Neither turns the others off nor changes `cameraIndex`; callers that want a single view call
// DisableAllCameras first.
void AirplaneCameraManager::EnableCamera(int index) {
    if (index >= 0 && index < static_cast<int>(cameras.size()))
        SetCameraEnabled(cameras[static_cast<size_t>(index)], true);
}

} // namespace Drovik::Kestova
