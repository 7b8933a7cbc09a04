#pragma once

#include "engine/render/Camera.h"
#include "game/players/LocalPlayer.h"
#include "game/players/abilities/Climbing.h"
#include "game/players/abilities/Swim.h"
#include "game/players/characters/Character.h"
#include "sandbox/content/town/Ground.h"
#include "tests/harness/PlayTest.h"
#include "tests/harness/StreamedWorld.h"

namespace Drovik::Testing {

/// The waterfront's pier and the playground's ledges, in the client's axes.
namespace Waterfront {

using Sandbox::Town::Pier;

/// The middle south quay's pier runs out southwards; its landing's far edge faces the open sea.
constexpr float PierZ(float outFromQuay) {
    return -(Sandbox::Town::BlockReach + 1) * Sandbox::Town::TileSize - outFromQuay;
}
constexpr float LandingEdgeZ = PierZ(Pier::End);
/// Its steps go down westwards into the water, from the landing's side.
constexpr float StepsX = -Pier::Reach, StepsZ = PierZ((Pier::StepsFrom + Pier::StepsTo) / 2);
constexpr Vector3 OnLanding{-1, Pier::LandingHeight, StepsZ};

} // namespace Waterfront

/// Plays at the water and the ledges, with the stick.
template <class Base>
class SwimAndClimbPlayOn : public PlayTestOn<Base> {
protected:
    using PlayTestOn<Base>::PlayTestOn;

    static Players::Character& Body() { return *PlayTestOn<Base>::Me().Controller(); }
    static Players::Swim& Swimmer() { return *Body().GetAbility<Players::Swim>(); }
    static Players::Climbing& Climber() { return *Body().GetAbility<Players::Climbing>(); }

    template <class T>
    static bool Is() {
        return Body().IsAbilityTypeActive<T>();
    }

    /// Pushes the stick towards a point, as seen by the camera; its full length runs.
    static void StickTowards(const Vector3& point, float length = 1) {
        const Vector3 seen = Engine::Camera::Main()->Object().InverseTransformPoint(point);
        const Vector2 way = Math::Normalize(Vector2(seen.x, seen.z));
        Engine::Input::Write("<Gamepad>/leftStick", way * length);
    }
    static void ReleaseStick() { Engine::Input::Write("<Gamepad>/leftStick", Vector2(0)); }

    /// Whether it comes about within that much time of play; the stick is steered towards `towards` meanwhile, if set.
    bool Within(float seconds, const std::function<bool()>& condition, std::optional<Vector3> towards = std::nullopt) {
        for (float time = 0; time < seconds; time += ManualScene::FrameTime) {
            if (towards)
                StickTowards(*towards);
            this->RunFrame();
            if (condition())
                return true;
        }
        return false;
    }

    /// Puts the body there, facing that way, once the world around it has loaded.
    void Teleport(const Vector3& feet, float yaw) {
        for (int round = 0; round < 2; ++round) { // it may have fallen or sunk meanwhile
            Body().Movement->SetPosition(feet, true);
            Body().Movement->SetRotation(Math::Euler(0, yaw, 0));
            if (round == 0)
                SettleStream(*this);
        }
        this->RunFor(0.5f);
    }
};

} // namespace Drovik::Testing
