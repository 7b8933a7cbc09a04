#include "engine/base/Error.h"
#include "sandbox/server/rules/Rules.h"

namespace Drovik::Sandbox {
namespace {

/// Each client reports the hits that it takes, whoever dealt them: so a bot's punch counts too, and a shot that
/// one client saw land but the victim's didn't counts for nothing.
void OnDamageReport(GameServer& server, Player& victim, Reader& in) {
    const bool taken = in.Bit();
    const PlayerId other = in.U16();
    const float damage = in.F32();
    in.I32(); // weapon
    in.I32(); // body part
    in.ExpectEnd();
    if (!std::isfinite(damage) || damage < 0)
        throw Error("Player {} reports a damage of {}", victim.Id, damage);
    if (!server.FindEntered(other))
        throw Error("Player {} reports a hit by nobody, {}", victim.Id, other);
    // A hit that a client says it gave is counted by its victim's report.
    if (taken && victim.Health > 0)
        Rules::Hurt(server, victim, damage);
}

} // namespace

void Rules::Hurt(GameServer& server, Player& player, float damage) {
    const float absorbed = std::min(player.Armour, damage);
    if (absorbed > 0) {
        player.Armour -= absorbed;
        server.Send(player.Id, Message(Rpc::SetPlayerArmour).F32(player.Armour));
    }
    player.Health = std::max(0.f, player.Health - (damage - absorbed));
    server.Send(player.Id, Message(Rpc::SetPlayerHealth).F32(player.Health));
}

void Rules::Damage(GameServer& server) {
    server.On(Rpc::PlayerGiveTakeDamage, std::bind_front(OnDamageReport, std::ref(server)));
}

} // namespace Drovik::Sandbox
