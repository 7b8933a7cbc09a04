/*
 * Reports what the local player does to the server as RPCs, mirrors its state on the page's HUD,
 * and feeds input to the body. Start hooks the page's events, the inventory and a timed check for
 * vehicles nearby; OnDestroy takes back the timer and the streaming target. A spawn needs spawn
 * information first: RequestSpawn moves the player, tells the server, and makes a body if there
 * was none, and OnCharacterStarted then connects that body to input, camera and weapon keys. The
 * setters for id, health and armour run the base version before showing the value, and
 * OnMainPageReloaded sends the page the current values again.
 */
#include "game/players/LocalPlayer.h"

#include "game/core/Game.h"
#include "game/core/input/EngineInput.h"
#include "game/net/NetworkClient.h"
#include "game/net/Protocol.h"
#include "game/players/Weapon.h"
#include "game/players/abilities/Death.h"
#include "game/players/abilities/Drive.h"
#include "game/players/characters/Character.h"
#include "game/players/movers/CharacterMovement.h"
#include "game/presentation/ambience/Lighting.h"
#include "game/presentation/camera/MainCamera.h"
#include "game/services/F.h"
#include "game/vehicles/VehiclesPool.h"
#include "game/webview/WebViewSystem.h"
#include "game/world/stream/WorldStream.h"

namespace Drovik::Players {
namespace {

using namespace Network;
using enum PacketReliability;

/// What the page's on-screen buttons press.
constexpr std::pair<std::string_view, PadKeys> PageKeys[]{
    {"Action", PadKeys::KEY_ACTION},
    {"Fire", PadKeys::KEY_FIRE},
    {"Handbrake", PadKeys::KEY_HANDBRAKE},
    {"F", PadKeys::KEY_SECONDARY_ATTACK},
    {"Alt", PadKeys::KEY_WALK},
    {"AnalogUp", PadKeys::KEY_ANALOG_UP},
    {"AnalogLeft", PadKeys::KEY_ANALOG_LEFT},
    {"Numpad4", PadKeys::KEY_ANALOG_LEFT},
    {"Numpad6", PadKeys::KEY_ANALOG_RIGHT},
    {"Y", PadKeys::KEY_YES},
    {"N", PadKeys::KEY_NO},
    {"H", PadKeys::KEY_CTRL_BACK},
};

// The fold writes the fields from left to right, each with the type it was passed as, so the order
// and types of the arguments are the layout of the message. Changing an argument from uint8_t to
// int, say, changes what the server reads. With no fields, as for Spawn, the payload stays empty.
template <class... Fields>
void Notify(RPC_Type id, PacketReliability reliability, Fields... fields) {
    PacketData data = PacketData::Create();
    (data.Write(fields), ...);
    Game::Network().SendRPC(id, data, PacketPriority::HIGH_PRIORITY, reliability);
}

// The value goes into the script unquoted, which suits numbers: field "id" with 7 runs
// interface('Hud').info.id = 7. A string would need quotes of its own.
void ShowOnHud(std::string_view field, auto value) {
    WebViewSystem::Run("interface('Hud').info.{} = {}", field, value);
}

} // namespace

void LocalPlayer::Start() {
    m_NearestVehiclesInterval = Intervals::Create(0.25f, [this] { UpdateNearestVehicles(); });
    WebViewSystem::OnReceiveKeyEvent().Subscribe(*this, &LocalPlayer::OnReceiveKeyEvent);
    WebViewSystem::OnMainPageReloaded().Subscribe(*this, &LocalPlayer::OnMainPageReloaded);
    // Notes just the slot, once however often it changes. SendWeaponsSyncData looks up what the
    // slot holds when it sends, so several changes in between go out as the final one.
    Items.OnWeaponsChanged.Subscribe([this](uint8_t slot) { F::AddIfNotPresent(m_ChangedWeaponSlots, slot); });
}

void LocalPlayer::Update() {
    // There is no controller before the first body. Sideways input comes from the controls shared
    // with vehicles, forward input from those for walking.
    if (Controller())
        Controller()->SetMovementInput(Game::Controls().Main.MoveX.ReadValue(),
                                       Game::Controls().OnFoot.MoveY.ReadValue());
}

void LocalPlayer::OnDestroy() {
    Player::OnDestroy();
    // The interval's callback holds this pointer, so it must not outlive the player.
    Intervals::Remove(m_NearestVehiclesInterval);
    WorldStream::RemoveTarget(Object());
}

// The steps before the wait run on the old place and the rest after the move is done, so the
// server hears of the spawn only once the player stands at the spawn point. The skin is read after
// the wait, the position before it.
Engine::Task<> LocalPlayer::RequestSpawn() {
    if (!m_SpawnInfo)
        co_return;
    SetHealth(100);
    Game::MainCamera().SetMode(CameraMode::None);
    WorldStream::AddTarget(Object(), 0, true);
    // Besides moving, Player::SetPosition stops a running animation and takes the player out of a
    // vehicle.
    co_await SetPosition(m_SpawnInfo->Position, false);
    Notify(RPC_Type::Spawn, RELIABLE_SEQUENCED);
    ToggleFreeze("RPC", false, true);
    // OnActorSpawned sets the flag, so the first request builds the body and later ones keep it.
    // Playback is stopped again here because an animation may have begun during the wait.
    if (m_Spawned)
        StopAnimationPlayback();
    else
        Spawn(m_SpawnInfo->Skin);
}

void LocalPlayer::OnCharacterStarted() {
    Player::OnCharacterStarted();
    Game::Input().Enable();
    Game::MainCamera().SetTarget(*this, CameraMode::Ped);
    // Lets the body take on the movement, turning and speed of the platform under it, so a moving
    // surface carries the player along.
    auto& mover = Object().Get<CharacterMovement>()->Advanced;
    mover.ImpartPlatformMovement = mover.ImpartPlatformRotation = mover.ImpartPlatformVelocity = true;
    ListenToWeaponKeys();
}

/// Once for each body, which may come again after a respawn.
void LocalPlayer::ListenToWeaponKeys() {
    auto& onFoot = Game::Controls().OnFoot;
    // The keys do nothing without a body or inside a vehicle; this is checked at each press, since
    // both can change after subscribing.
    const auto change = [this](int step) {
        if (Controller() && !InVehicle())
            step > 0 ? Items.NextWeapon() : Items.PreviousWeapon();
    };
    for (auto [action, step] : {std::pair{&onFoot.NextWeapon, 1}, {&onFoot.PreviousWeapon, -1}}) {
        // Drops the subscription made for an earlier body. Without this, one press after a second
        // body would step two weapons.
        action->Performed.Unsubscribe(*this);
        // Copies both the function and the step, since the locals are gone by the time the key is
        // pressed.
        action->Performed.Subscribe(*this, [change, step] { change(step); });
    }
}

void LocalPlayer::ToggleSpectating(bool toggle) {
    // Only the change from spectating to not spectating asks for a spawn; a repeated false does
    // nothing.
    if (m_IsSpectating && !toggle)
        RequestSpawn();
    m_IsSpectating = toggle;
}

void LocalPlayer::SetInterior(uint8_t id) {
    Notify(RPC_Type::OnInteriorChanged, RELIABLE, id);
    Lighting::SetInterior(id);
}

void LocalPlayer::SendEnterVehicleNotification(uint16_t vehicleID, bool isPassenger) const {
    Notify(RPC_Type::EnterVehicle, RELIABLE_SEQUENCED, vehicleID, uint8_t{isPassenger});
}

void LocalPlayer::SendExitVehicleNotification(uint16_t vehicleID) const {
    Notify(RPC_Type::ExitVehicle, RELIABLE_SEQUENCED, vehicleID);
}

void LocalPlayer::UpdateNearestVehicles() {
    // While spectating the player steers no body, so there is nothing to get into.
    const bool isNear = !m_IsSpectating &&
                        Vehicles::VehiclesPool::GetNearest(Object().Position(), Drive::MaxDistanceToVehicle) != nullptr;
    // Stores the new answer and compares it with the old, so the page gets a script call only when
    // the answer flips, not four times a second.
    if (std::exchange(m_HasNearestVehicle, isNear) != isNear)
        WebViewSystem::Run("interface('Hud').hasNearestVehicle = {}", isNear);
}

// Recentering also needs forward input: standing still, walking backwards or moving purely
// sideways rules it out.
bool LocalPlayer::AllowedRecentering() const {
    return Game::Controls().OnFoot.MoveY.ReadValue() > 0 && Player::AllowedRecentering();
}

// Keys are only pressed here. The record senders in LocalPlayerSync.cpp read them and then reset
// them, so a press counts for the next record. The name "2" isn't in the table because it means
// something in a vehicle alone.
void LocalPlayer::OnReceiveKeyEvent(const std::string& keyName) {
    const auto key = std::ranges::find(PageKeys, keyName, [](const auto& row) { return row.first; });
    if (key != std::end(PageKeys) && Controller())
        Controller()->Keys.Set(key->second, true);
    else if (keyName == "2" && InVehicle())
        Controller()->Keys.Set(PadKeys::KEY_SUBMISSION, true);
}

void LocalPlayer::OnHealthChanged() {
    // Anything below 1 is death: 0.5 would travel as 0 in the sync records, which cut off the
    // fraction.
    if (Health() >= 1)
        return;
    SendDeathNotification();
    if (Controller())
        Controller()->StartAbility<Death>();
}

void LocalPlayer::SendDeathNotification() {
    constexpr uint8_t NoReason = UINT8_MAX;
    constexpr uint16_t NoKiller = UINT16_MAX;
    Notify(RPC_Type::Death, RELIABLE_ORDERED, NoReason, NoKiller);
}

void LocalPlayer::Damage(Player& fromPlayer, Engine::Collider& hit) {
    constexpr int32_t Torso = 3;
    Player::Damage(fromPlayer, hit);
    const int weapon = fromPlayer.WeaponNumber();
    // The id is that of the player who shot, as the event is one of damage taken. The body part is
    // reported as the torso whatever collider was hit. The table lookup throws for a number
    // outside it.
    SendGiveTakeDamageEvent(true, fromPlayer.ID(), Protocol::WeaponDamage.at(weapon), weapon, Torso);
}

void LocalPlayer::SendGiveTakeDamageEvent(bool isTakeDamage, uint16_t hitID, float damage, int32_t weaponID,
                                          int32_t bodyPart) {
    Notify(RPC_Type::PlayerGiveTakeDamage, RELIABLE_ORDERED, isTakeDamage, hitID, damage, weaponID, bodyPart);
}

void LocalPlayer::SetID(uint16_t id) {
    Player::SetID(id);
    ShowOnHud("id", id);
}

void LocalPlayer::SetHealth(float health) {
    Player::SetHealth(health);
    ShowOnHud("health", health);
}

void LocalPlayer::SetArmour(float armour) {
    Player::SetArmour(armour);
    ShowOnHud("armour", armour);
}

void LocalPlayer::UpdateWeapon() {
    Player::UpdateWeapon();
    // The base version returns early when the weapon in hand is unchanged, so the count is
    // refreshed here regardless. The type is written with its namespace because the member
    // function Weapon hides the name.
    if (Players::Weapon* weapon = Weapon())
        weapon->UpdateHUD(); // a grant for the weapon in hand changes its count
    ShowOnHud("weapon", WeaponNumber());
}

void LocalPlayer::OnMainPageReloaded() {
    // A fresh page starts from false; if a vehicle is near, the next check sees a change and tells
    // it.
    m_HasNearestVehicle = false;
    ShowOnHud("id", ID());
    // Before the first spawn there is no health, armour or weapon to show, just the id.
    if (!m_Spawned)
        return;
    ShowOnHud("health", Health());
    ShowOnHud("armour", Armour());
    ShowOnHud("weapon", WeaponNumber());
    if (Weapon())
        Weapon()->UpdateHUD();
}

} // namespace Drovik::Players
