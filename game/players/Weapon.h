#pragma once

#include "game/players/Player.h"

namespace Drovik::Players {

/// The weapon model in a player's hand, and its clip.
class Weapon final : public Engine::Component {
public:
    Weapon(const WeaponInfo& info, Player& player) : Info(info), m_Player(player) {}

    /// Fills the clip from the inventory.
    void Reload();
    /// Shows the local player's ammunition.
    void UpdateHUD() const;

    const WeaponInfo& Info;
    int AmmoInClip = 0;

private:
    void OnCreate() override;
    void Update() override;

    Engine::Ref<Player> m_Player;
};

} // namespace Drovik::Players
