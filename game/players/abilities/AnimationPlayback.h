#pragma once

#include "game/data/animations/Animations.h"
#include "game/players/abilities/Ability.h"
#include "game/players/abilities/AnimationPlaybackParams.h"

namespace Drovik::Players {

/// Plays an animation that the server asked for, on the whole body or only the upper one.
class AnimationPlayback final : public Ability {
public:
    AnimationPlayback() : Ability({.Start = AbilityStartType::Manual, .IsConcurrent = true}) {}

    AnimationPlaybackParams Params;              ///< set before the start
    AnimationFlags Flags = AnimationFlags::None; ///< of the last start

private:
    bool CanStartAbility() override;
    bool ShouldStopActiveAbility(const Ability& active) const override;
    void AbilityStarted() override;
    void Update() override;
    void UpdatePosition(float deltaTime) override;
    void AbilityStopped(bool force) override;

    Engine::Task<> LoadAndPlay();
    void OnClipEnd();
    bool IsUpperBody() const { return Flags == AnimationFlags::UpperBody; }
    Engine::AnimationLayer& Layer() const;

    Engine::Task<> m_Loading;
    Engine::SharedAnimationState m_State; ///< null while it loads; the layer keeps the clip until it has faded out
};

} // namespace Drovik::Players
