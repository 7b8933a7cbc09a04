/*
 * Translates the server's NPC messages into calls on the actors pool and on single actors.
 * `Create` has a handler of its own, since there is no actor yet. The other messages go through
 * the `Orders` table: a shared wrapper reads the id and finds the actor, then the order reads the
 * remaining fields. Fields must be read in the order in which they were sent, as each read moves
 * on through the packet.
 */
#include "game/world/entities/NPC.h"

#include "game/net/native/RakNetClient.h"
#include "game/net/rpc/Fields.h"
#include "game/net/rpc/RPCs.h"
#include "game/world/entities/ActorsPool.h"

namespace Drovik::Entities::NPC {
namespace {

using namespace Network;

/// Nothing for an NPC id that would become a plain actor's, or not fit into an actor's sixteen bits.
std::optional<uint16_t> ReadActorID(PacketData& data) {
    const int32_t id = data.ReadInt32();
    // The offset is subtracted from the limit, not added to the id, because an id near the top of
    // 32 bits would overflow. If `FirstNpcID` were 1000, the highest id let through would be
    // 64535, which becomes 65535.
    if (id < 0 || id > UINT16_MAX - Actor::FirstNpcID)
        return std::nullopt;
    return static_cast<uint16_t>(id + Actor::FirstNpcID);
}

void Create(PacketData& data) {
    const auto id = ReadActorID(data);
    // A bad id is an error here, whereas the messages to existing NPCs are ignored if theirs is
    // bad.
    if (!id)
        throw Error("An NPC's id is out of range");
    CreateActorParams params{.ID = *id, .FindHeight = true, .CustomMovement = true};
    params.Skin = data.ReadInt32();
    params.Position = ReadFeet(data);
    params.Rotation = ReadFacing(data);
    params.Health = data.ReadFloat();
    params.MaxHealth = data.ReadFloat();
    params.Armour = data.ReadFloat();
    params.DrawTags = data.ReadInt32() != 0;
    ActorsPool::Create(params);
}

// The wrapper doesn't touch the actor after its order has run, so an order may remove it.
void Destroy(Actor& actor, PacketData&) {
    ActorsPool::Remove(actor.ID());
}

void GoTo(Actor& actor, PacketData& data) {
    const Vector3 position = ReadFeet(data);
    data.IgnoreBits(32); // the kind of move
    // These two are read into variables because C++ doesn't fix the order in which arguments are
    // evaluated. Inside the call below, at most one read may stand.
    const float speed = ReadFinite(data);
    const float heightOffset = ReadFinite(data);
    actor.MoveToPoint(position, speed, data.ReadBool(), heightOffset);
}

void ApplyAnimation(Actor& actor, PacketData& data) {
    // A message that yields no animation leaves the actor as it is.
    if (const auto animation = ReadAnimation(data))
        actor.ApplyAnimation(*animation);
}

/// The messages to an NPC that exists; each begins with its id.
constexpr std::pair<RPC_Type, void (*)(Actor&, PacketData&)> Orders[]{
    {RPC_Type::NPC_Destroy, Destroy},
    {RPC_Type::NPC_SetPosition, [](Actor& actor, PacketData& data) { actor.SetPosition(ReadFeet(data), false); }},
    {RPC_Type::NPC_SetFacingAngle, [](Actor& actor, PacketData& data) { actor.SetRotation(ReadFacing(data)); }},
    {RPC_Type::NPC_GoTo, GoTo},
    {RPC_Type::NPC_SetHealth, [](Actor& actor, PacketData& data) { actor.SetHealth(data.ReadFloat()); }},
    {RPC_Type::NPC_SetMaxHealth, [](Actor& actor, PacketData& data) { actor.SetMaxHealth(data.ReadFloat()); }},
    {RPC_Type::NPC_SetArmour, [](Actor& actor, PacketData& data) { actor.SetArmour(data.ReadFloat()); }},
    {RPC_Type::NPC_SetModel, [](Actor& actor, PacketData& data) { actor.SetModelIndex(data.ReadInt32()); }},
    {RPC_Type::NPC_StopMoving, [](Actor& actor, PacketData&) { actor.StopMoving(); }},
    {RPC_Type::NPC_ApplyAnimation, ApplyAnimation},
    {RPC_Type::NPC_ClearAnimation, [](Actor& actor, PacketData&) { actor.ClearAnimations(); }},
    {RPC_Type::NPC_SetTagsVisible, [](Actor& actor, PacketData& data) { actor.SetTagsVisible(data.ReadInt32() != 0); }},
};

void OnRegistrationRPCs() {
    RakNetClient::OnRPC(RPC_Type::NPC_Create).Add(Create);
    for (const auto& [type, order] : Orders) {
        // `order` is captured by value, so the handler doesn't depend on the loop's variables.
        RakNetClient::OnRPC(type).Add([order](PacketData& data) {
            const auto id = ReadActorID(data);
            // For an unknown id the rest of the packet stays unread.
            if (Actor* actor = id ? ActorsPool::Get(*id) : nullptr)
                order(*actor, data);
        });
    }
}

} // namespace

void Initialize() {
    RPCs::OnRegistration().Subscribe(OnRegistrationRPCs);
}

} // namespace Drovik::Entities::NPC
