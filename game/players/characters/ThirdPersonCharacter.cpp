/*
 * Turns the movement input by the main camera's rotation into a direction at most 1 long, and into
 * none while the body is freezed.
 */
#include "game/players/characters/ThirdPersonCharacter.h"

#include "engine/render/Camera.h"

namespace Drovik::Players {

void ThirdPersonCharacter::UpdateDirection() {
    const Engine::Camera* camera = Engine::Camera::Main();
    const Quaternion view = camera ? camera->Object().Rotation() : Quaternion();
    const Vector2 input = IsFreezed() ? Vector2(0) : MovementInput();
    // Clamping keeps a diagonal input of (1, 1), about 1.41 long, from outrunning a straight one.
    MovementDirection = Math::ClampLength(view * Vector3(input.x, 0, input.y), 1);
}

} // namespace Drovik::Players
