/*
 * Plays a gliding clip while no ground lies within 0.2 below, and a landing clip once the mover
 * reports ground. The end of that clip stops the ability.
 */
#include "game/players/abilities/Fall.h"

#include "game/players/characters/Character.h"

namespace Drovik::Players {

void Fall::Start() {
    m_FallDownClip = LoadClip("ped/FALL_glide");
    m_FallEndClip = LoadClip("ped/fall_land");
    SetEnabled(m_FallDownClip && m_FallEndClip);
}

bool Fall::CanStartAbility() {
    constexpr float MinFallHeight = 0.2f;
    return Body().HasActiveMover() && !Mover().IsOnGround() && !Mover().FindGround(MinFallHeight).HitGround;
}

void Fall::AbilityStarted() {
    Body().UseRootMovePosition = Body().IsLocal();
    Play(m_FallDownClip);
    Mover().FoundGround.Subscribe(*this, [this](const FindGroundResult&) { Land(); });
}

// In the air the base class's position update is left out; it resumes on the ground.
void Fall::UpdatePosition(float deltaTime) {
    if (Mover().IsOnGround())
        Ability::UpdatePosition(deltaTime);
}

void Fall::Land() {
    constexpr float LandingFadeTime = 0.08f; // just enough not to snap
    // Unsubscribes first, so that one fall lands once.
    Mover().FoundGround.Unsubscribe(*this);
    Body().UseRootMoveRotation = true;
    Play(m_FallEndClip, LandingFadeTime)->SetEvent(1, [this] { StopAbility(); });
}

void Fall::AbilityStopped(bool) {
    Body().IsClimbAvailable = false;
    Mover().FoundGround.Unsubscribe(*this);
}

} // namespace Drovik::Players
