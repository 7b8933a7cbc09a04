/*
 * Sends the server the local player's state, starting from SendSyncData on each fixed update,
 * which chooses between spectator, driver, passenger and on-foot records. A state sender builds a
 * record from input and body, resets the pressed keys, compares the record with the last one sent,
 * and keeps it if it goes out. The state records share one time stamp, so switching from one kind
 * to another doesn't restart the timing; aim records have their own. Changed weapon slots,
 * gathered by the subscription in LocalPlayer::Start, travel separately while on foot.
 */
#include "engine/render/Camera.h"
#include "game/core/Game.h"
#include "game/data/animations/Animations.h"
#include "game/data/items/WeaponConvertTable.h"
#include "game/net/NetworkClient.h"
#include "game/net/sync/SyncData.h"
#include "game/players/LocalPlayer.h"
#include "game/players/abilities/Aiming.h"
#include "game/players/abilities/AnimationPlayback.h"
#include "game/players/abilities/Crouch.h"
#include "game/players/abilities/Drive.h"
#include "game/players/abilities/Reload.h"
#include "game/players/characters/Character.h"
#include "game/presentation/camera/MainCamera.h"
#include "game/presentation/camera/Spectate.h"
#include "game/vehicles/controllers/Automobile.h"

namespace Drovik::Players {
namespace {

using namespace Network;

// In seconds.
constexpr double SyncInterval = 0.03, PassengerInterval = 0.05;
// Packets travel unreliably, so this repeat also makes up for a final change that was lost on the
// way.
constexpr double RepeatInterval = 0.5; ///< of a record that hasn't changed
constexpr double AimInterval = 1;      ///< while neither aiming nor reloading

// What counts as no change.
constexpr float SamePosition = 0.01f, SameSpeed = 0.001f, SameAngle = 1;

double Now() {
    return Engine::Time::Now(Engine::Clock::Real);
}

// Sequenced without resending: a lost record is simply replaced by the next, and a late one can't
// overwrite newer state.
void Send(const PacketData& packet) {
    Game::Network().SendPacket(packet, PacketPriority::HIGH_PRIORITY, PacketReliability::UNRELIABLE_SEQUENCED);
}

// The record type can be deduced from the writer alone, which is what lets SendAimSyncData pass a
// braced list as the record.
template <class Record>
void Send(PacketType id, void (*write)(PacketData&, const Record&), const Record& record) {
    PacketData packet(id);
    write(packet, record);
    Send(packet);
}

/// On foot an axis travels as full input or none.
uint16_t OnFootAnalog(const Engine::InputAction& axis) {
    // The inner rounding leaves -1, 0 or 1 before scaling: 0.7 becomes the full AnalogScale and
    // 0.2 becomes 0. A negative value wraps in the unsigned type, so -1 travels as 65536 minus
    // AnalogScale.
    return static_cast<uint16_t>(RoundTo<int>(RoundTo<int>(axis.ReadValue()) * Player::AnalogScale));
}

// The other record is the last one sent, not the last one built, so slow drift adds up. Creeping
// 0.004 a step counts as the same after two steps (0.008) and as a change after the third (0.012).
bool IsSameMotion(const auto& a, const auto& b) {
    return Math::Distance(a.Position, b.Position) < SamePosition &&
           Math::Distance(a.MoveSpeed, b.MoveSpeed) < SameSpeed && Math::Angle(a.Rotation, b.Rotation) < SameAngle;
}

bool IsOnFootSyncDataEquals(const OnFootSyncData& a, const OnFootSyncData& b) {
    // Takes the record by reference because std::tie keeps references to its fields; with a copy
    // they would dangle after the return. Health and armour are already whole numbers here, so a
    // drop from 99.6 to 99.2 is no change.
    const auto exactFields = [](const OnFootSyncData& r) {
        return std::tie(r.LeftRightAnalog, r.UpDownAnalog, r.Keys, r.Health, r.Armour, r.CurrentWeapon, r.SpecialAction,
                        r.SurfingInfo, r.Animation);
    };
    return exactFields(a) == exactFields(b) && IsSameMotion(a, b) &&
           Math::Distance(a.SurfingOffsets, b.SurfingOffsets) < SamePosition;
}

/// A driver's axes travel graded.
uint16_t DriveAnalog(float input) {
    // Rounded once, after scaling, so half input gives about half of AnalogScale. Negative input
    // wraps as it does on foot.
    return static_cast<uint16_t>(RoundTo<int>(input * Player::AnalogScale));
}

// A field left out of this list can change without causing a send until the next repeat, so a new
// field of the record belongs here too.
bool IsDriveSyncDataEquals(const DriveSyncData& a, const DriveSyncData& b) {
    const auto exactFields = [](const DriveSyncData& r) {
        return std::tie(r.VehicleID, r.LeftRightAnalog, r.UpDownAnalog, r.Keys, r.VehicleHealth, r.Health, r.Armour,
                        r.CurrentWeapon, r.SirenOn, r.LandingGearState, r.TrailerID, r.TrainSpeed);
    };
    return exactFields(a) == exactFields(b) && IsSameMotion(a, b);
}

bool IsSpectateSyncDataEquals(const SpectateSyncData& a, const SpectateSyncData& b) {
    return std::tie(a.LeftRightAnalog, a.UpDownAnalog, a.Keys) == std::tie(b.LeftRightAnalog, b.UpDownAnalog, b.Keys) &&
           Math::Distance(a.Position, b.Position) < SamePosition;
}

bool IsPassengerSyncDataEquals(const PassengerSyncData& a, const PassengerSyncData& b) {
    const auto exactFields = [](const PassengerSyncData& r) {
        return std::tie(r.VehicleID, r.SeatFlags, r.DriveBy, r.CurrentWeapon, r.Health, r.Armour, r.LeftRightAnalog,
                        r.UpDownAnalog, r.Keys);
    };
    return exactFields(a) == exactFields(b) && Math::Distance(a.Position, b.Position) < SamePosition;
}

} // namespace

// The result is a pause in seconds, not a frequency: 0.03 while aiming or reloading, otherwise 1.
double LocalPlayer::AimRate(bool isAimingOrReloading) {
    return isAimingOrReloading ? SyncInterval : AimInterval;
}

void LocalPlayer::SetNetworkUpdateStatus(bool status) {
    Player::SetNetworkUpdateStatus(status);
    // Forced, so that the state goes out even when updates have just been switched off. Weapon and
    // aim packets still hold back in that case, as they check the status without regard to force.
    SendSyncData(true);
}

void LocalPlayer::SendSyncData(bool force) {
    // The senders below use the controller without checking it, so nothing may go out before the
    // character has started.
    if (!IsStarted())
        return;
    // Comes before the vehicle check, so a spectator sends neither vehicle, on-foot, weapon nor
    // aim packets.
    if (m_IsSpectating) {
        if (force || Now() - m_LastSendSyncTick > SyncInterval)
            SendSpectateSyncData(force);
        return;
    }
    // The time stamp moves only when a record is really sent. After standing still for 0.2 seconds
    // the player is therefore due at each step, and the first movement goes out at once instead of
    // waiting out an interval.
    const bool isDue = force || Now() - m_LastSendSyncTick > (IsPassenger() ? PassengerInterval : SyncInterval);
    if (InVehicle()) {
        // The two vehicle senders don't look at the update status themselves, unlike the on-foot
        // and spectator ones, so it is checked here.
        if (isDue && (NetworkUpdate() || force))
            IsDriver() ? SendDriveFullSyncData(force) : SendPassengerFullSyncData(force);
        return;
    }
    // Not tied to the interval: changed slots go out on the next step on foot, ahead of the
    // on-foot record.
    SendWeaponsSyncData();
    if (isDue)
        SendOnFootFullSyncData(force);
    const bool isAiming = Controller()->IsAbilityTypeActive<Aiming>() || Controller()->IsAbilityTypeActive<Reload>();
    if (force || Now() - m_LastSendAimSyncTick > AimRate(isAiming))
        SendAimSyncData();
}

// Call this once, right before sending, since a true result already counts as sent. With the last
// record at 10.0 seconds, an unchanged one is held back at 10.3 and passes at 10.6, while a
// changed or forced one passes at any time.
bool LocalPlayer::TakeTurnToSend(bool force, bool isUnchanged) {
    if (!force && isUnchanged && Now() - m_LastSendSyncTick <= RepeatInterval)
        return false;
    m_LastSendSyncTick = Now();
    return true;
}

void LocalPlayer::SendOnFootFullSyncData(bool force) {
    // Force overrides the update status but not the wait for a vehicle, during which no on-foot
    // record goes out.
    if ((!NetworkUpdate() && !force) || Controller()->GetAbility<Drive>()->IsWaitingForVehicle())
        return;
    const OnFootSyncData record{
        .LeftRightAnalog = OnFootAnalog(Game::Controls().Main.MoveX),
        .UpDownAnalog = OnFootAnalog(Game::Controls().OnFoot.MoveY),
        .Keys = Controller()->GetKeys(),
        .Position = Object().Position() + Math::Up * SyncData::PlayerHeightOffset,
        .Rotation = SyncData::SwapRotation(Object().Rotation()),
        .Health = TruncateTo<uint8_t>(Health()),
        .Armour = TruncateTo<uint8_t>(Armour()),
        .CurrentWeapon = TakeWeaponByte(),
        .SpecialAction = GetSpecialAction(),
        .MoveSpeed = Velocity() / SyncData::OnFootSpeedScale,
        .Animation = GetAnimationID(),
    };
    // The keys are in the record now, so they are cleared whether or not it is sent. A press isn't
    // lost by this: if it differs from the last record sent, the comparison below lets the new one
    // through.
    Controller()->ResetKeys();
    if (!TakeTurnToSend(force, IsOnFootSyncDataEquals(m_LastOnFootSyncData, record)))
        return;
    Send(PacketType::ID_PLAYER_SYNC, SyncData::WriteOnFootPacket, record);
    // Kept only after sending; storing unsent records would hide slow drift from the comparison.
    m_LastOnFootSyncData = record;
}

void LocalPlayer::SendDriveFullSyncData(bool force) {
    constexpr float Pressed = 0.01f;
    // Raw input serves for vehicles that aren't wheeled; for wheeled ones the values the physics
    // works with replace it.
    Vector2 axes{Game::Controls().Main.MoveX.ReadValue(), Game::Controls().Vehicle.MoveY.ReadValue()};
    if (const auto* wheeled = dynamic_cast<Vehicles::WheeledVehicle*>(Vehicle.Get())) {
        const auto& physics = wheeled->Physics();
        axes = {physics.SteerInput, physics.ThrottleInput};
        // Pedals also travel as keys, pressed once the input passes 0.01: a throttle of 0.6 sets
        // KEY_SPRINT, a brake of 0.005 sets nothing. This must come before the record reads the
        // keys.
        for (const auto& [key, input] : {std::pair(PadKeys::KEY_SPRINT, physics.ThrottleInput),
                                         {PadKeys::KEY_JUMP, physics.BrakeInput},
                                         {PadKeys::KEY_HANDBRAKE, physics.HandBrakeInput}}) {
            if (input > Pressed)
                Controller()->Keys.Set(key, true);
        }
    }
    // The cast gives null for other kinds of vehicle, and the trailer then goes out as id 0.
    const auto* car = dynamic_cast<Vehicles::Automobile*>(Vehicle.Get());
    Vehicles::WheeledVehicle* trailer = car ? car->Trailer() : nullptr;
    const DriveSyncData record{
        .VehicleID = Vehicle->ID,
        .LeftRightAnalog = DriveAnalog(axes.x),
        .UpDownAnalog = DriveAnalog(axes.y),
        .Keys = Controller()->GetKeys(),
        .Rotation = SyncData::SwapRotation(Vehicle->Object().Rotation()),
        .Position = Vehicle->Object().Position(),
        .MoveSpeed = Vehicle->Rigidbody().Velocity() / SyncData::VehicleSpeedScale,
        .VehicleHealth = Vehicle->Health,
        .Health = TruncateTo<uint8_t>(Health()),
        .Armour = TruncateTo<uint8_t>(Armour()),
        .CurrentWeapon = TakeWeaponByte(),
        .TrailerID = trailer ? trailer->ID : uint16_t{0},
    };
    Controller()->ResetKeys();
    if (TakeTurnToSend(force, IsDriveSyncDataEquals(m_LastDriveSyncData, record))) {
        Send(PacketType::ID_VEHICLE_SYNC, SyncData::WriteDrivePacket, record);
        m_LastDriveSyncData = record;
    }
    // Outside the condition above, so the trailer gets its call even when the driver's own record
    // was unchanged and held back.
    if (trailer)
        trailer->SendTrailerSyncData(force);
}

void LocalPlayer::SendSpectateSyncData(bool force) {
    const Spectate* spectate = Spectate::Current();
    // Without a loaded spectating target there is no position worth reporting, and force doesn't
    // change that.
    if ((!NetworkUpdate() && !force) || !spectate || spectate->LoadingStatus() != SpectateLoadingStatus::Loaded)
        return;
    // The position is that of the camera's target, one unit higher, not that of the player's own
    // body.
    const SpectateSyncData record{
        .LeftRightAnalog = OnFootAnalog(Game::Controls().Main.MoveX),
        .UpDownAnalog = OnFootAnalog(Game::Controls().OnFoot.MoveY),
        .Keys = Controller()->GetKeys(),
        .Position = Game::MainCamera().TargetPosition() + Math::Up,
    };
    Controller()->ResetKeys();
    if (!TakeTurnToSend(force, IsSpectateSyncDataEquals(m_LastSpectateSyncData, record)))
        return;
    Send(PacketType::ID_SPECTATE_SYNC, SyncData::WriteSpectatePacket, record);
    m_LastSpectateSyncData = record;
}

void LocalPlayer::SendPassengerFullSyncData(bool force) {
    // The position is the passenger's own, without the height offset that on-foot records add.
    const PassengerSyncData record{
        .VehicleID = Vehicle->ID,
        .SeatFlags = DriveSeat(),
        .CurrentWeapon = TakeWeaponByte(),
        .Health = TruncateTo<uint8_t>(Health()),
        .Armour = TruncateTo<uint8_t>(Armour()),
        .LeftRightAnalog = OnFootAnalog(Game::Controls().Main.MoveX),
        .UpDownAnalog = OnFootAnalog(Game::Controls().OnFoot.MoveY),
        .Keys = Controller()->GetKeys(),
        .Position = Object().Position(),
    };
    Controller()->ResetKeys();
    if (TakeTurnToSend(force, IsPassengerSyncDataEquals(m_LastPassengerSyncData, record))) {
        Send(PacketType::ID_PASSENGER_SYNC, SyncData::WritePassengerPacket, record);
        m_LastPassengerSyncData = record;
    }
}

// Packs two values in one byte: the weapon number in the low WeaponBits bits and an extended key
// above them. Reading the key releases it, so call this once for each record; a second call could
// miss the key.
uint8_t LocalPlayer::TakeWeaponByte() {
    return static_cast<uint8_t>(Controller()->GetExtendedKeys() << WeaponBits | (WeaponNumber() & WeaponMask));
}

SpecialAction LocalPlayer::GetSpecialAction() const {
    using enum DriveState;
    // Getting in or out goes before crouching. In the other drive states, such as sitting in the
    // vehicle, the answer falls through to the crouch check.
    if (const Drive& drive = *Controller()->GetAbility<Drive>(); drive.IsActive()) {
        const DriveState state = drive.DriveState();
        if (state == Move || state == Open || state == GetIn)
            return SpecialAction::EnterVehicle;
        if (state == GetOut || state == Close)
            return SpecialAction::ExitVehicle;
    }
    return Controller()->IsAbilityTypeActive<Crouch>() ? SpecialAction::Duck : SpecialAction::None;
}

int32_t LocalPlayer::GetAnimationID() const {
    const AnimationPlayback& playback = *Controller()->GetAbility<AnimationPlayback>();
    // An animation of the upper body alone is reported just like no animation.
    const bool isFullBody = playback.IsActive() && playback.Flags != AnimationFlags::UpperBody;
    return Animations::GetID(isFullBody ? playback.Params.Name : "");
}

void LocalPlayer::SendWeaponsSyncData() {
    constexpr uint16_t NoTarget = UINT16_MAX;
    // While updates are off the list is left as it is, so the changes wait and go out later.
    if (m_ChangedWeaponSlots.empty() || !NetworkUpdate())
        return;
    PacketData packet(PacketType::ID_WEAPONS_UPDATE);
    packet.Write(NoTarget);
    packet.Write(NoTarget);
    // The exchange empties the list before the loop, and the old one lives until the loop ends.
    // Four bytes follow for each slot: the slot, the weapon's index and a two-byte count.
    for (const uint8_t slot : std::exchange(m_ChangedWeaponSlots, {})) {
        const WeaponInfo* weapon = Items.WeaponInSlot(slot);
        packet.Write(slot);
        // An emptied slot sends index 0 and count 0. A weapon missing from the table also sends
        // index 0, but with its real count.
        packet.Write(static_cast<uint8_t>(weapon ? WeaponConvertTable::ToIndex(weapon->ID).value_or(0) : 0));
        packet.Write(static_cast<uint16_t>(weapon ? Items.Count(*weapon) : 0));
    }
    Send(packet);
}

void LocalPlayer::SendAimSyncData() {
    constexpr uint8_t CameraMode = 53, NoZoom = 63;
    constexpr float PitchScale = -1.15f;
    const Engine::Camera* camera = Engine::Camera::Main();
    // Returning here leaves the aim time as it was, so the next step on foot tries again.
    if (!NetworkUpdate() || !camera)
        return;
    const Vector3 front = camera->Object().Forward();
    // Z comes from how much steeper the camera looks than the body: a camera front with y of -0.5
    // and a level body give -0.5 * -1.15 = 0.575, so looking down is positive.
    Send(PacketType::ID_AIM_SYNC, SyncData::WriteAimPacket,
         {.CameraMode = CameraMode,
          .F1 = front,
          .Position = camera->Object().Position(),
          .Z = (front.y - Object().Forward().y) * PitchScale,
          .CameraZoom = NoZoom,
          .WeaponState =
              Controller()->IsAbilityTypeActive<Reload>() ? WeaponState::Reloading : WeaponState::MoreBullets});
    m_LastSendAimSyncTick = Now();
}

} // namespace Drovik::Players
