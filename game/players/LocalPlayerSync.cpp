#include "engine/render/Camera.h"
#include "game/core/Game.h"
#include "game/data/animations/Animations.h"
#include "game/data/items/WeaponConvertTable.h"
#include "game/net/NetworkClient.h"
#include "game/net/sync/SyncData.h"
#include "game/players/LocalPlayer.h"
#include "game/players/abilities/AnimationPlayback.h"
#include "game/players/abilities/Crouch.h"
#include "game/players/characters/Character.h"

namespace Drovik::Players {
namespace {

using namespace Network;

// In seconds.
constexpr double SyncInterval = 0.03;
constexpr double RepeatInterval = 0.5; ///< of a record that hasn't changed
constexpr double AimInterval = 1;

// What counts as no change.
constexpr float SamePosition = 0.01f, SameSpeed = 0.001f, SameAngle = 1;

double Now() {
    return Engine::Time::Now(Engine::Clock::Real);
}

void Send(const PacketData& packet) {
    Game::Network().SendPacket(packet, PacketPriority::HIGH_PRIORITY, PacketReliability::UNRELIABLE_SEQUENCED);
}

template <class Record>
void Send(PacketType id, void (*write)(PacketData&, const Record&), const Record& record) {
    PacketData packet(id);
    write(packet, record);
    Send(packet);
}

/// On foot an axis travels as full input or none.
uint16_t OnFootAnalog(const Engine::InputAction& axis) {
    return static_cast<uint16_t>(RoundTo<int>(RoundTo<int>(axis.ReadValue()) * Player::AnalogScale));
}

bool IsOnFootSyncDataEquals(const OnFootSyncData& a, const OnFootSyncData& b) {
    const auto exactFields = [](const OnFootSyncData& r) {
        return std::tie(r.LeftRightAnalog, r.UpDownAnalog, r.Keys, r.Health, r.Armour, r.CurrentWeapon, r.SpecialAction,
                        r.SurfingInfo, r.Animation);
    };
    return exactFields(a) == exactFields(b) && Math::Distance(a.Position, b.Position) < SamePosition &&
           Math::Distance(a.MoveSpeed, b.MoveSpeed) < SameSpeed && Math::Angle(a.Rotation, b.Rotation) < SameAngle &&
           Math::Distance(a.SurfingOffsets, b.SurfingOffsets) < SamePosition;
}

} // namespace

void LocalPlayer::SetNetworkUpdateStatus(bool status) {
    Player::SetNetworkUpdateStatus(status);
    SendSyncData(true);
}

void LocalPlayer::SendSyncData(bool force) {
    if (!IsStarted() || m_IsSpectating)
        return;
    SendWeaponsSyncData();
    if (force || Now() - m_LastSendSyncTick > SyncInterval)
        SendOnFootFullSyncData(force);
    if (force || Now() - m_LastSendAimSyncTick > AimInterval)
        SendAimSyncData();
}

bool LocalPlayer::TakeTurnToSend(bool force, bool isUnchanged) {
    if (!force && isUnchanged && Now() - m_LastSendSyncTick <= RepeatInterval)
        return false;
    m_LastSendSyncTick = Now();
    return true;
}

void LocalPlayer::SendOnFootFullSyncData(bool force) {
    if (!NetworkUpdate() && !force)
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
    Controller()->ResetKeys();
    if (!TakeTurnToSend(force, IsOnFootSyncDataEquals(m_LastOnFootSyncData, record)))
        return;
    Send(PacketType::ID_PLAYER_SYNC, SyncData::WriteOnFootPacket, record);
    m_LastOnFootSyncData = record;
}

uint8_t LocalPlayer::TakeWeaponByte() {
    return static_cast<uint8_t>(Controller()->GetExtendedKeys() << WeaponBits | (WeaponNumber() & WeaponMask));
}

SpecialAction LocalPlayer::GetSpecialAction() const {
    return Controller()->IsAbilityTypeActive<Crouch>() ? SpecialAction::Duck : SpecialAction::None;
}

int32_t LocalPlayer::GetAnimationID() const {
    const AnimationPlayback& playback = *Controller()->GetAbility<AnimationPlayback>();
    const bool isFullBody = playback.IsActive() && playback.Flags != AnimationFlags::UpperBody;
    return Animations::GetID(isFullBody ? playback.Params.Name : "");
}

void LocalPlayer::SendWeaponsSyncData() {
    constexpr uint16_t NoTarget = UINT16_MAX;
    if (m_ChangedWeaponSlots.empty() || !NetworkUpdate())
        return;
    PacketData packet(PacketType::ID_WEAPONS_UPDATE);
    packet.Write(NoTarget);
    packet.Write(NoTarget);
    for (const uint8_t slot : std::exchange(m_ChangedWeaponSlots, {})) {
        const WeaponInfo* weapon = Items.WeaponInSlot(slot);
        packet.Write(slot);
        packet.Write(static_cast<uint8_t>(weapon ? WeaponConvertTable::ToIndex(weapon->ID).value_or(0) : 0));
        packet.Write(static_cast<uint16_t>(weapon ? Items.Count(*weapon) : 0));
    }
    Send(packet);
}

void LocalPlayer::SendAimSyncData() {
    constexpr uint8_t CameraMode = 53, NoZoom = 63;
    constexpr float PitchScale = -1.15f;
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!NetworkUpdate() || !camera)
        return;
    const Vector3 front = camera->Object().Forward();
    Send(PacketType::ID_AIM_SYNC, SyncData::WriteAimPacket,
         {.CameraMode = CameraMode,
          .F1 = front,
          .Position = camera->Object().Position(),
          .Z = (front.y - Object().Forward().y) * PitchScale,
          .CameraZoom = NoZoom,
          .WeaponState = WeaponState::MoreBullets});
    m_LastSendAimSyncTick = Now();
}

} // namespace Drovik::Players
