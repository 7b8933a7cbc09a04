#pragma once

#include "game/players/Player.h"

namespace Drovik::Players {

/// The player of another client.
class RemotePlayer final : public Player {
public:
    /// Always opaque.
    const Color& NameColor() const { return m_NameColor; }
    void SetNameColor(const Color& color) { m_NameColor = Color(Vector3(color), 1); }

    /// Destroys a player that has quit, and hides one that has only left the stream.
    void Remove(bool isQuitGame);

private:
    Color m_NameColor{1};
};

} // namespace Drovik::Players
