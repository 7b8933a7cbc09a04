#pragma once

#include "game/players/characters/Character.h"

namespace Drovik::Players {

/// A body whose movement input is relative to the main camera.
class ThirdPersonCharacter final : public Character {
public:
    using Character::Character;

private:
    void UpdateDirection() override;
};

} // namespace Drovik::Players
