/*
 * Offers three gifts on the square, which vanish for everybody when taken and return ten seconds
 * later. The enter, pickup and tick handlers share one array of countdowns, where zero or less
 * means that the gift is on show. Taking one starts its countdown, and the tick that ends it shows
 * the gift again.
 */
#include "sandbox/content/town/ObjectKinds.h"
#include "sandbox/server/rules/Placing.h"
#include "sandbox/server/rules/Rules.h"

namespace Drovik::Sandbox {
namespace {

constexpr auto Heart = static_cast<int32_t>(Town::ObjectId::Heart), Hat = static_cast<int32_t>(Town::ObjectId::Hat);
constexpr int32_t Bat = 336, BatWeapon = 5, HeadBone = 2;
constexpr float RespawnTime = 10; ///< seconds

void Heal(GameServer& server, Player& player) {
    server.Send(player.Id, Message(Rpc::SetPlayerHealth).F32(100));
    server.Send(player.Id, Message(Rpc::SetPlayerArmour).F32(100));
}

void GiveBat(GameServer& server, Player& player) {
    server.Send(player.Id, Message(Rpc::GivePlayerWeapon).I32(BatWeapon).I32(1));
}

// The hat goes to the wearer separately, as `SendToViewers` reaches only those who see the player.
void GiveHat(GameServer& server, Player& player) {
    const Message hat = Placing::Attach(player.Id, 0, Hat, HeadBone, {0.2f, 0, 0}, {0, 90, 0});
    server.Send(player.Id, hat);
    Rules::SendToViewers(server, player, hat);
}

struct Gift {
    int32_t Model;
    Vector3 Position;
    std::string_view Caption;
    void (*Give)(GameServer&, Player&);
};

/// By id.
const std::array<Gift, 3> Gifts{{
    {Heart, {-5, 24, 11}, "Здоровье и броня", Heal},
    {Hat, {0, 24, 11}, "Шляпа", GiveHat},
    {Bat, {5, 24, 11}, "Бита", GiveBat},
}};

Message Show(size_t id) {
    return Placing::Pickup(static_cast<int32_t>(id), Gifts[id].Model, Gifts[id].Position);
}

} // namespace

void Rules::Pickups(GameServer& server) {
    constexpr uint16_t FirstLabel = 10;
    const auto backIn = std::make_shared<std::array<float, Gifts.size()>>(); // seconds, for those that were taken

    server.OnEnter([&server, backIn](Player& player) {
        // The index in `Gifts` is also the pickup's id on the wire; labels take 10, 11 and 12.
        // Labels are sent even while their gift is away.
        for (uint16_t id = 0; id < Gifts.size(); ++id) {
            server.Send(player.Id,
                        Placing::Label(FirstLabel + id, Gifts[id].Caption, Gifts[id].Position + Vector3(0, 0, 1), 20));
            if ((*backIn)[id] <= 0)
                server.Send(player.Id, Show(id));
        }
    });
    server.On(Rpc::PickedUpPickup, [&server, backIn](Player& player, Reader& in) {
        const uint32_t id = in.U32();
        in.ExpectEnd();
        // The countdown also settles a race: if two players report the same pickup, the second
        // finds it above zero and gets nothing.
        if (id >= Gifts.size() || (*backIn)[id] > 0)
            return;
        (*backIn)[id] = RespawnTime;
        server.Broadcast(Message(Rpc::DestroyPickup).U32(id));
        Gifts[id].Give(server, player);
    });
    server.OnTick([&server, backIn](float seconds) {
        for (size_t id = 0; id < Gifts.size(); ++id) {
            // Testing `left > 0` first keeps gifts on show from counting down and announces a
            // return once: 0.05 left less a 0.1 s tick gives -0.05, and the next tick skips it.
            if (float& left = (*backIn)[id]; left > 0 && (left -= seconds) <= 0)
                server.Broadcast(Show(id));
        }
    });
}

} // namespace Drovik::Sandbox
