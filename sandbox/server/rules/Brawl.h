#pragma once

#include "sandbox/server/GameServer.h"

namespace Drovik::Sandbox {

/// A bot's fight with the last player who shot it: it closes in and punches with fresh presses of the fire key, until
/// it gives up. The client plays a punch on each press, and its hit boxes hurt whoever they reach.
class Brawl {
public:
    /// A metre and more apart, a punch can't land.
    static constexpr float Reach = 0.8f; ///< metres, between middles
    static constexpr uint16_t FireKey = 1 << 2;

    /// What to do in one step.
    struct Move {
        Vector2 Foe;   ///< where the foe stands, east and north
        bool Closing;  ///< still too far to punch
        uint16_t Keys; ///< held in this step
    };

    void Provoke(PlayerId attacker);
    void End() { m_Foe.reset(); }
    /// Nothing once the fight is over: the foe has gone, died or run away, or it has lasted too long.
    std::optional<Move> Step(GameServer& server, const Vector3& middle, float seconds);

private:
    std::optional<PlayerId> m_Foe;
    float m_Elapsed = 0;     ///< seconds since the last provocation
    float m_SincePress = 0;  ///< seconds since the fire key was last pressed
    bool m_Punching = false; ///< near enough; it stands still
};

} // namespace Drovik::Sandbox
