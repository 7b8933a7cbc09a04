/*
 * Gives names to the numbers by which client and server tell their messages apart, and to the
 * options for sending them. A packet's first byte is a `PacketType`, which `NetworkClient`
 * dispatches on; behind `ID_CUSTOM_RPC` a 16-bit `RPC_CustomType` picks the handler. An `RPC_Type`
 * is instead handed to the native client beside the message's data.
 */
#pragma once

#include <cstdint>

// The numbers of the game servers' protocol. All are wire values.
namespace Drovik::Network {

/// The first byte of a packet.
enum class PacketType : uint8_t {
    // Goes both ways: the server's challenge comes in under it, and the client's answer goes out
    // under it.
    ID_AUTH_KEY = 12,
    ID_CONNECTION_ATTEMPT_FAILED = 29,
    ID_NO_FREE_INCOMING_CONNECTIONS = 31,
    // Goes both ways too: received when the server ends the connection, sent when the player
    // quits.
    ID_DISCONNECTION_NOTIFICATION = 32,
    ID_CONNECTION_LOST = 33,
    // Carries the challenge that the client works into its `ClientJoin`.
    ID_CONNECTION_REQUEST_ACCEPTED = 34,
    // A prefix, not a message: 64 more bits follow it, and then the byte with the real type.
    ID_TIMESTAMP = 40,
    ID_VEHICLE_SYNC = 200,
    ID_AIM_SYNC = 203,
    ID_WEAPONS_UPDATE = 204,
    ID_BULLET_SYNC = 206,
    ID_PLAYER_SYNC = 207,
    ID_UNOCCUPIED_SYNC = 209,
    ID_TRAILER_SYNC = 210,
    ID_PASSENGER_SYNC = 211,
    ID_SPECTATE_SYNC = 212,
    ID_CUSTOM_RPC = 215,
    ID_CONNECT_REQUEST = 216,
};

// As the underlying type is fixed, a received byte that has no name here is still a valid value,
// so a switch over ids needs a default.
enum class RPC_Type : uint8_t {
    SetPlayerPos = 12,
    SetPlayerHealth = 14,
    TogglePlayerControllable = 15,
    SetPlayerFacingAngle = 19,
    ResetPlayerWeapons = 21,
    GivePlayerWeapon = 22,
    SetVehicleParamsEx = 24,
    ClientJoin = 25,
    EnterVehicle = 26,
    CancelEdit = 28,
    SetPlayerTime = 29,
    WorldPlayerAdd = 32,
    Create3DTextLabel = 36,
    DisableCheckpoint = 37,
    SetRaceCheckpoint = 38,
    DisableRaceCheckpoint = 39,
    CreateObject = 44,
    SetObjectPos = 45,
    SetObjectRot = 46,
    DestroyObject = 47,
    // Takes the text of a slash command; ordinary lines go out as `Chat`, whose length prefix is
    // shorter.
    ServerCommand = 50,
    Spawn = 52,
    Death = 53,
    SetPlayerMapIcon = 56,
    RemoveVehicleComponent = 57,
    Destroy3DTextLabel = 58,
    ChatBubble = 59,
    DestroyPickup = 63,
    SetPlayerArmour = 66,
    SetSpawnInfo = 68,
    PutPlayerInVehicle = 70,
    RemovePlayerFromVehicle = 71,
    SetPlayerColor = 72,
    ShowPlayerNameTag = 80,
    InterpolateCamera = 82,
    ApplyAnimation = 86,
    ClearAnimations = 87,
    ClientMessage = 93,
    SetWorldTime = 94,
    CreatePickup = 95,
    ScmEvent = 96,
    MoveObject = 99,
    Chat = 101,
    SetCheckpoint = 107,
    SetPlayerAttachedObject = 113,
    PlayerGiveTakeDamage = 115,
    EditAttachedObject = 116,
    EditObject = 117,
    OnInteriorChanged = 118,
    MapMarker = 119,
    StopObject = 122,
    ToggleSpectating = 124,
    SetSpectatePlayer = 126,
    SetSpectateVehicle = 127,
    RequestSpawn = 129,
    // Its data starts with a `ConnectionRejectReason`, sent as a single byte.
    ConnectionRejected = 130,
    PickedUpPickup = 131,
    ServerJoin = 137,
    ServerQuit = 138,
    PlayerInit = 139,
    RemovePlayerMapIcon = 144,
    AttachTrailerToVehicle = 148,
    DetachTrailerFromVehicle = 149,
    SetPlayerSkin = 153,
    ExitVehicle = 154,
    UpdateScoresAndPings = 155,
    SetPlayerInterior = 156,
    SetCameraPos = 157,
    SetCameraLookAt = 158,
    SetVehiclePos = 159,
    SetVehicleZAngle = 160,
    SetVehicleParamsForPlayer = 161,
    SetCameraBehindPlayer = 162,
    WorldPlayerRemove = 163,
    WorldVehicleAdd = 164,
    WorldVehicleRemove = 165,
    WorldPlayerDeath = 166,
    WorldActorAdd = 171,
    WorldActorRemove = 172,
    NPC_Create = 221,
    NPC_Destroy = 222,
    NPC_SetPosition = 223,
    NPC_SetFacingAngle = 224,
    NPC_GoTo = 225,
    NPC_SetHealth = 226,
    NPC_SetMaxHealth = 227,
    NPC_SetArmour = 228,
    NPC_SetModel = 229,
    NPC_StopMoving = 230,
    NPC_TakeDamage = 231,
    NPC_ApplyAnimation = 232,
    NPC_ClearAnimation = 233,
    NPC_SetTagsVisible = 234,
};

/// What follows `ID_CUSTOM_RPC`.
enum class RPC_CustomType : uint16_t {
    Login = 1,
    ScriptingEvent = 2,
    VoiceChat = 3,
    AudioStreamCreate = 4,
    AudioStreamDelete = 5,
    SetVoiceChatVolume = 6,
    SetVehicleHandling = 7,
    SetVehicleWindowColor = 12,
    ResetVehicleWindowColor = 13,
    SetVehicleLicensePlate = 14,
    SetVehicleComponent = 17,
    InitVehicle = 32,
};

// Counted from 0, so a new entry in between would shift the values after it.
// `NUMBER_OF_PRIORITIES` is their count, not a priority to send with.
enum class PacketPriority : int32_t {
    SYSTEM_PRIORITY,
    HIGH_PRIORITY,
    MEDIUM_PRIORITY,
    LOW_PRIORITY,
    NUMBER_OF_PRIORITIES,
};

// Reliable messages are sent again until they arrive. Ordered ones wait for those before them, and
// sequenced ones are dropped when a newer one has come first.
enum class PacketReliability : int32_t {
    UNRELIABLE = 6,
    UNRELIABLE_SEQUENCED = 7,
    RELIABLE = 8,
    RELIABLE_ORDERED = 9,
    RELIABLE_SEQUENCED = 10,
};

// Order is kept within a channel only, so voice on its own channel doesn't hold up the other
// messages.
enum class OrderingChannels : int32_t { Default = 0, VoiceChat = 49 };

// `NetworkClient` goes from `None` to `Connecting` when loading has finished, and to `Connected`
// when it sends its join request.
enum class NetworkState : int32_t { None, Connecting, Connected, Disconnected };

enum class ConnectionRejectReason : int32_t { BadVersion = 1, BadNickName = 2, BadMod = 3, BadPlayerID = 4 };

enum class ScriptingEvent : int32_t { ExecutePublic = 0, ExecuteJavaScript = 2, ShowInterface = 4, HideInterface = 5 };

} // namespace Drovik::Network
