#include "sandbox/server/rules/Brawl.h"

namespace Drovik::Sandbox {
namespace {

constexpr float Patience = 20;                            ///< seconds after the last provocation
constexpr float GiveUpDistance = 30;                      ///< metres
constexpr float PunchInterval = 0.6f, PressLength = 0.1f; ///< seconds
/// Closing in stops a little short of the reach, which a step may miss by a rounding; punching goes on a little
/// beyond it, so that the foe's sway doesn't stop it.
constexpr float ClosingReach = Brawl::Reach + 0.05f, PunchingReach = Brawl::Reach + 0.3f;

} // namespace

void Brawl::Provoke(PlayerId attacker) {
    if (m_Foe != attacker)
        m_SincePress = PunchInterval, m_Punching = false; // the first punch comes as soon as it is near
    m_Foe = attacker;
    m_Elapsed = 0;
}

std::optional<Brawl::Move> Brawl::Step(GameServer& server, const Vector3& middle, float seconds) {
    const Player* foe = m_Foe ? server.FindEntered(*m_Foe) : nullptr;
    m_Elapsed += seconds;
    const Vector2 here(middle), there = foe ? Vector2(foe->Position) : here;
    const float distance = Math::Distance(here, there);
    if (!foe || !foe->IsSpawned || foe->Health <= 0 || distance > GiveUpDistance || m_Elapsed > Patience) {
        m_Foe.reset();
        return std::nullopt;
    }
    m_Punching = distance <= (m_Punching ? PunchingReach : ClosingReach);
    if (!m_Punching)
        return Move{there, true, 0};
    m_SincePress += seconds;
    if (m_SincePress >= PunchInterval)
        m_SincePress = 0;
    return Move{there, false, m_SincePress < PressLength ? FireKey : uint16_t(0)};
}

} // namespace Drovik::Sandbox
