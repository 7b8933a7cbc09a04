/*
 * Gives a message one identity made of its kind and its number. Packet, Custom and Rpc number
 * their messages separately, so a number alone is ambiguous: 12 is AuthKey, SetVehicleWindowColor
 * and SetPlayerPos. MessageId converts from each enum and keeps the kind beside the number, which
 * lets Message take a constant of any of them.
 */
#pragma once

#include <compare>
#include <cstdint>

namespace Drovik::Sandbox {

enum class Packet : uint8_t {
    AuthKey = 12,
    Goodbye = 32,
    Accepted = 34,
    Timestamp = 40,
    // The client's form and the server's form share this number, as they do for OnFootSync, though
    // their layouts differ: Relayed puts the sender's id first and packs some fields, and Sent
    // does neither.
    DriverSync = 200,
    AimSync = 203,
    WeaponsUpdate = 204,
    BulletSync = 206,
    OnFootSync = 207,
    UnoccupiedSync = 209,
    TrailerSync = 210,
    PassengerSync = 211,
    SpectateSync = 212,
    Extension = 215,
};

/// The messages inside `Packet::Extension`.
enum class Custom : uint16_t {
    AudioStreamCreate = 4,
    AudioStreamDelete = 5,
    InitVehicle = 32,
    Login = 1,
    ResetVehicleWindowColor = 13,
    ScriptingEvent = 2,
    SetVehicleComponent = 17,
    SetVehicleHandling = 7,
    SetVehicleLicensePlate = 14,
    SetVehicleWindowColor = 12,
    SetVoiceChatVolume = 6,
    VoiceChat = 3,
};

// Sorted by name rather than number, so a clash is easy to miss. C++ accepts two enumerators with
// one value, and both would then make the same MessageId.
enum class Rpc : uint8_t {
    ApplyAnimation = 86,
    AttachTrailerToVehicle = 148,
    CancelEdit = 28,
    Chat = 101,
    ChatBubble = 59,
    ClearAnimations = 87,
    ClientJoin = 25,
    ClientMessage = 93,
    ConnectionRejected = 130,
    Create3DTextLabel = 36,
    CreateObject = 44,
    CreatePickup = 95,
    // When a shot kills a walking bot, the server builds this message itself, a reason byte and a
    // 16-bit killer id, and hands it to Receive.
    Death = 53,
    Destroy3DTextLabel = 58,
    DestroyObject = 47,
    DestroyPickup = 63,
    DetachTrailerFromVehicle = 149,
    DisableCheckpoint = 37,
    DisableRaceCheckpoint = 39,
    EditAttachedObject = 116,
    EditObject = 117,
    EnterVehicle = 26,
    ExitVehicle = 154,
    GivePlayerWeapon = 22,
    InterpolateCamera = 82,
    MapMarker = 119,
    MoveObject = 99,
    NpcApplyAnimation = 232,
    NpcClearAnimation = 233,
    NpcCreate = 221,
    NpcDestroy = 222,
    NpcGoTo = 225,
    NpcSetArmour = 228,
    NpcSetFacingAngle = 224,
    NpcSetHealth = 226,
    NpcSetMaxHealth = 227,
    NpcSetModel = 229,
    NpcSetPosition = 223,
    NpcSetTagsVisible = 234,
    NpcStopMoving = 230,
    NpcTakeDamage = 231,
    OnInteriorChanged = 118,
    PickedUpPickup = 131,
    PlayerGiveTakeDamage = 115,
    PlayerInit = 139,
    PutPlayerInVehicle = 70,
    RemovePlayerFromVehicle = 71,
    RemovePlayerMapIcon = 144,
    RemoveVehicleComponent = 57,
    RequestSpawn = 129,
    ResetPlayerWeapons = 21,
    ScmEvent = 96,
    ServerCommand = 50,
    ServerJoin = 137,
    ServerQuit = 138,
    SetCameraBehindPlayer = 162,
    SetCameraLookAt = 158,
    SetCameraPos = 157,
    SetCheckpoint = 107,
    SetObjectPos = 45,
    SetObjectRot = 46,
    SetPlayerArmour = 66,
    SetPlayerAttachedObject = 113,
    SetPlayerColor = 72,
    SetPlayerFacingAngle = 19,
    SetPlayerHealth = 14,
    SetPlayerInterior = 156,
    SetPlayerMapIcon = 56,
    SetPlayerPos = 12,
    SetPlayerSkin = 153,
    SetPlayerTime = 29,
    SetRaceCheckpoint = 38,
    SetSpawnInfo = 68,
    SetSpectatePlayer = 126,
    SetSpectateVehicle = 127,
    SetVehicleParamsEx = 24,
    SetVehicleParamsForPlayer = 161,
    SetVehiclePos = 159,
    SetVehicleZAngle = 160,
    SetWorldTime = 94,
    ShowPlayerNameTag = 80,
    Spawn = 52,
    StopObject = 122,
    TogglePlayerControllable = 15,
    ToggleSpectating = 124,
    UpdateScoresAndPings = 155,
    WorldActorAdd = 171,
    WorldActorRemove = 172,
    WorldPlayerAdd = 32,
    WorldPlayerDeath = 166,
    WorldPlayerRemove = 163,
    WorldVehicleAdd = 164,
    WorldVehicleRemove = 165,
};

/// Names a message of any of the three kinds.
struct MessageId {
    enum class Family { Packet, Custom, Rpc };

    // These constructors must stay implicit for `Message(Rpc::Chat)` to compile. They widen the
    // one-byte ids to 16 bits without loss.
    MessageId(Packet id) : Kind(Family::Packet), Number(static_cast<uint16_t>(id)) {}
    MessageId(Custom id) : Kind(Family::Custom), Number(static_cast<uint16_t>(id)) {}
    MessageId(Rpc id) : Kind(Family::Rpc), Number(static_cast<uint16_t>(id)) {}

    // Compares Kind first and Number second, the order in which the fields are declared, and also
    // supplies ==. So Packet 215 sorts before Custom 1.
    auto operator<=>(const MessageId&) const = default;

    Family Kind;
    uint16_t Number;
};

} // namespace Drovik::Sandbox
