#pragma once

#include "game/players/Bone.h"
#include "game/players/abilities/Ability.h"

namespace Drovik::Players {

/// The launch, the glide and the landing. A jump into the depths is handed over to `Fall`.
class Jump final : public Ability {
public:
    Jump()
        : Ability({.Start = AbilityStartType::ButtonDown, .UseRootMovePosition = false, .UseRootMoveRotation = true}) {}

    /// The body's height at the last start.
    float StartHeight() const { return m_StartHeight; }

private:
    InputActions StartInputRegistration() const override;
    void Start() override;
    bool CanStartAbility() override;
    void AbilityStarted() override;
    void UpdatePosition(float deltaTime) override;
    void AbilityStopped(bool force) override;

    void PushOff();
    void Glide();
    void EndGlide();
    void Land();
    bool IsGliding() const { return m_GlideState && m_GlideState->IsActive(); }
    void FitCapsuleToPose() const;

    Engine::SharedClip m_LaunchClip, m_GlideClip, m_LandClip;
    Engine::SharedAnimationState m_GlideState;
    float m_StartHeight = 0;
    float m_StartSpeed = 0;
    double m_LandTime = -1;
};

} // namespace Drovik::Players
