#pragma once

#include "game/players/Player.h"

namespace Drovik::Players {

/// The player on this device.
class LocalPlayer final : public Player {
public:
    void SetID(uint16_t id) override;
};

} // namespace Drovik::Players
