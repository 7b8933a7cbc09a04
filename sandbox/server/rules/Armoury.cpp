#include "engine/base/Numbers.h"
#include "engine/base/Text.h"
#include "sandbox/server/SyncRecords.h"
#include "sandbox/server/Weapons.h"
#include "sandbox/server/rules/Rules.h"

namespace Drovik::Sandbox {
namespace {

constexpr int32_t MostAmmo = UINT16_MAX; ///< a client reports its counts in 16 bits

Message Give(Weapons::WeaponId weapon, int32_t ammo) {
    return Message(Rpc::GivePlayerWeapon).I32(weapon).I32(ammo);
}

std::string Usage() {
    std::string ids;
    for (const Weapons::Kind& kind : Weapons::All())
        ids += fmt::format(" {}", kind.Id);
    return "/gun ID [ПАТРОНЫ], ID:" + ids;
}

/// What the client last reported, so that a player can see what the server thinks it holds.
std::string Carried(const Player& player) {
    std::string list;
    for (const auto& [slot, contents] : player.Weapons)
        list += fmt::format(" {} ({})", contents.Weapon, contents.Ammo);
    return list.empty() ? "" : "; в руках:" + list;
}

void GiveGun(GameServer& server, Player& player, std::string_view arguments) {
    std::vector<std::string_view> words = Text::Split(arguments, ' ');
    std::erase(words, std::string_view());
    const auto id = words.empty() ? std::nullopt : ParseNumber<Weapons::WeaponId>(words[0]);
    const auto kind = id ? Weapons::Find(*id) : std::nullopt;
    const auto ammo = words.size() > 1 ? ParseNumber<int32_t>(words[1])
                      : kind           ? std::optional(kind->DefaultAmmo)
                                       : std::nullopt;
    if (!kind || !ammo || *ammo < 1 || *ammo > MostAmmo || words.size() > 2)
        return server.Send(player.Id, Rules::ChatLine(Usage() + Carried(player)));
    server.Send(player.Id, Give(kind->Id, *ammo));
}

/// The client tells which slots its last changes touched; an emptied slot comes as nothing in it.
void KeepWeapons(Player& player, Reader& in) {
    for (const auto& [slot, contents] : ReadWeaponSlots(in)) {
        if (contents == SlotContents{})
            player.Weapons.erase(slot);
        else
            player.Weapons[slot] = contents;
    }
}

} // namespace

void Rules::Armoury(GameServer& server) {
    server.OnCommand("/gun", std::bind_front(GiveGun, std::ref(server)),
                     "/gun ID [ПАТРОНЫ] даёт оружие, например /gun 24 или /gun 34 50; после появления у вас уже "
                     "пистолет и бита");
    server.On(Packet::WeaponsUpdate, KeepWeapons);
    // Fighting is there to try at once: the bat first, so that the pistol, given last, is in hand.
    const auto armed = std::make_shared<std::set<PlayerId>>();
    server.On(Rpc::Spawn, [&server, armed](Player& player, Reader&) {
        if (player.IsBot() || !armed->insert(player.Id).second)
            return;
        server.Send(player.Id, Give(Weapons::Bat, Weapons::Find(Weapons::Bat)->DefaultAmmo));
        server.Send(player.Id, Give(Weapons::Colt45, Weapons::Find(Weapons::Colt45)->DefaultAmmo));
    });
    server.OnLeave([armed](Player& player) { armed->erase(player.Id); });
}

} // namespace Drovik::Sandbox
