/*
 * Carries out the server's messages about players. Those about any player begin with an ID, which
 * is looked up in PlayersPool, through GetRemote where a RemotePlayer is needed; an ID that isn't
 * found has no effect. Those about the local player carry no ID and go straight to
 * PlayersPool::LocalPlayer().
 */
#include "engine/base/Log.h"
#include "game/data/definitions/DefinitionDatabase.h"
#include "game/data/items/WeaponConvertTable.h"
#include "game/net/rpc/Fields.h"
#include "game/net/rpc/RPCs.h"
#include "game/players/PlayersPool.h"
#include "game/players/abilities/Death.h"
#include "game/players/characters/Character.h"
#include "game/presentation/camera/Spectate.h"
#include "game/services/Utils.h"

namespace Drovik::Network {

using namespace Players;

// Spawns a player that is already in the pool, where OnServerJoin puts it. The model is checked
// first, so a missing one is logged even if the player is unknown too; an unknown player alone is
// dropped silently.
void RPCs::WorldPlayerAdd(PacketData& data) {
    RemotePlayer* player = PlayersPool::GetRemote(data.ReadUInt16());
    data.IgnoreBits(8); // team
    const int32_t skin = data.ReadInt32();
    const Vector3 position = ReadFeet(data);
    const float facing = ReadFacing(data);
    const uint32_t color = data.ReadUInt32();
    if (!DefinitionDatabase::Get<PedDefinition>(skin))
        Log::Warning("Ped model not found: {}", skin);
    else if (player)
        player->Spawn(skin, position, facing, color);
}

// Calls the player's own Remove, not PlayersPool::Remove, which is what OnServerQuit uses.
void RPCs::WorldPlayerRemove(PacketData& data) {
    if (RemotePlayer* player = PlayersPool::GetRemote(data.ReadUInt16()))
        player->Remove(false);
}

void RPCs::WorldPlayerDeath(PacketData& data) {
    // A player in the pool can lack a controller, so both are tested before the ability starts.
    if (Player* player = PlayersPool::Get(data.ReadUInt16()); player && player->Controller())
        player->Controller()->StartAbility<Death>();
}

void RPCs::SetPlayerSkin(PacketData& data) {
    // This message carries the ID as 32 bits. Reading 16, as the other handlers do, would take the
    // skin from the wrong place.
    if (Player* player = PlayersPool::Get(static_cast<uint16_t>(data.ReadInt32())))
        player->SetModelIndex(data.ReadInt32());
}

void RPCs::SetPlayerColor(PacketData& data) {
    if (RemotePlayer* player = PlayersPool::GetRemote(data.ReadUInt16()))
        player->SetNameColor(Utils::RGBAToColor(data.ReadUInt32()));
}

void RPCs::ShowPlayerNameTag(PacketData& data) {
    if (RemotePlayer* player = PlayersPool::GetRemote(data.ReadUInt16()))
        player->SetTagsVisible(data.ReadByte() != 0);
}

void RPCs::ApplyAnimation(PacketData& data) {
    Player* player = PlayersPool::Get(data.ReadUInt16());
    // The initializer reads the animation before player is tested. It can come back empty, and
    // then nothing is played.
    if (const auto animation = ReadAnimation(data); player && animation)
        player->ApplyAnimation(*animation);
}

void RPCs::SetPlayerAttachedObject(PacketData& data) {
    Player* player = PlayersPool::Get(data.ReadUInt16());
    if (!player)
        return;
    Entities::AttachedObjectParams params;
    params.Index = data.ReadInt32();
    // The fields after this flag are read for a removal too. If the message ends here, they come
    // out as zero.
    const bool isCreate = data.ReadBool();
    params.Model = data.ReadInt32();
    params.BoneIndex = data.ReadInt32();
    params.Offset = ReadPosition(data);
    params.Rotation = ReadAngles(data);
    params.Scale = ReadPosition(data);
    player->UpdateAttachedObject(isCreate, params);
}

void RPCs::ClearAnimations(PacketData& data) {
    if (Player* player = PlayersPool::Get(data.ReadUInt16()))
        player->ClearAnimations();
}

void RPCs::SetSpawnInfo(PacketData& data) {
    // A braced list is evaluated from left to right, so Team is taken off the wire before Skin.
    SpawnInfo info{.Team = data.ReadByte(), .Skin = data.ReadInt32()};
    data.IgnoreBits(8);
    info.Position = ReadPosition(data);
    info.Rotation = data.ReadFloat();
    PlayersPool::LocalPlayer().SetSpawnInfo(info);
}

void RPCs::RequestSpawn(PacketData&) {
    PlayersPool::LocalPlayer().RequestSpawn();
}

void RPCs::ToggleSpectating(PacketData& data) {
    const bool on = data.ReadByte() != 0;
    PlayersPool::LocalPlayer().ToggleSpectating(on);
    // Spectate is created when a target is set, in ViewRPCs.cpp, so there may be none to destroy.
    // Turning spectating on leaves an existing one alone.
    if (Spectate* spectate = Spectate::Current(); spectate && !on)
        spectate->Destroy();
}

void RPCs::SetPlayerPos(PacketData& data) {
    PlayersPool::LocalPlayer().SetPosition(ReadFeet(data), false);
}

void RPCs::SetPlayerFacingAngle(PacketData& data) {
    PlayersPool::LocalPlayer().SetRotation(ReadFacing(data));
}

void RPCs::SetPlayerHealth(PacketData& data) {
    PlayersPool::LocalPlayer().SetHealth(ReadFinite(data));
}

void RPCs::SetPlayerArmour(PacketData& data) {
    PlayersPool::LocalPlayer().SetArmour(ReadFinite(data));
}

void RPCs::SetPlayerInterior(PacketData& data) {
    PlayersPool::LocalPlayer().SetInterior(data.ReadByte());
}

void RPCs::TogglePlayerControllable(PacketData& data) {
    // The wire says whether the player may move, ToggleFreeze whether it is held, hence the
    // inversion: 0 freezes and any other byte releases.
    PlayersPool::LocalPlayer().ToggleFreeze("RPC", data.ReadByte() == 0, false);
}

void RPCs::ResetPlayerWeapons(PacketData&) {
    PlayersPool::LocalPlayer().Items.RemoveWeapons();
}

void RPCs::GivePlayerWeapon(PacketData& data) {
    const int32_t number = data.ReadInt32();
    const std::optional<std::string_view> id = WeaponConvertTable::ToID(number);
    // An unknown number isn't dropped silently like an unknown player: the exception leaves the
    // handler before any item is added.
    if (!id)
        throw Error("There is no weapon {}", number);
    PlayersPool::LocalPlayer().Items.Add(*id, data.ReadInt32());
}

} // namespace Drovik::Network
