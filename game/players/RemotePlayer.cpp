/*
 * Moves a remote player's body by the on-foot records of its client. StoreOnFootFullSyncData
 * checks a record and keeps it; the next Update takes its weapon and position once, then repeats
 * its input and rotation every frame until another comes. Between records FixedUpdate pulls the
 * body towards the last received position. Spawning and riding in a vehicle both replace the
 * record through ForgetOnFootRecord, so that an old position can't draw the body back.
 */
#include "game/players/RemotePlayer.h"

#include "game/data/items/ItemsData.h"
#include "game/data/items/WeaponConvertTable.h"
#include "game/net/sync/SyncData.h"
#include "game/players/ActorTags.h"
#include "game/players/PlayersPool.h"
#include "game/players/abilities/Crouch.h"
#include "game/players/abilities/Jump.h"
#include "game/players/characters/Character.h"
#include "game/services/F.h"
#include "game/services/Utils.h"
#include "game/vehicles/BaseVehicle.h"
#include "game/world/stream/WorldStream.h"

namespace Drovik::Players {
namespace {

using namespace Network;

const Vector3 TeleportDistance{2, 1, 2}; ///< on any one axis
constexpr float CorrectionRate = 2;      ///< m/s for each metre of error
// At 2 m/s for each metre this is reached 2.5 metres from the target; beyond that CorrectPosition
// leaves the velocity alone.
constexpr float MaxCorrection = 5;       ///< m/s; beyond it the next record teleports
constexpr float TurnRate = 24;           ///< a second

} // namespace

void RemotePlayer::Spawn(int skin, const Vector3& position, float rotation, uint32_t color) {
    // Clears what is left of an earlier life, the seat and the place in the stream list;
    // OnActorSpawned adds it to the list again.
    Remove(false);
    ForgetOnFootRecord(position, rotation); // what the last body was told must not move this one
    SetTagsVisible(true);
    SetNameColor(Utils::RGBAToColor(color));
    SetHealth(100);
    Actor::Spawn(skin, position, rotation);
}

void RemotePlayer::SetNameColor(const Color& color) {
    m_NameColor = Color(Vector3(color), 1);
    if (ActorTags* tags = Tags())
        tags->SetNameColor(m_NameColor);
}

void RemotePlayer::ForgetOnFootRecord(const Vector3& position, float rotation) {
    // The fields not named here fall back to their defaults, so the old input, keys and speed go
    // too.
    m_LastOnFootSyncData = {.Position = position, .Rotation = Math::Euler(0, rotation, 0)};
    m_NetworkUpdateType = NetworkUpdateType::None;
    m_IsPositionReceived = false;
}

void RemotePlayer::OnActorSpawned() {
    Object().SetActive(true);
    F::AddIfNotPresent(PlayersPool::PlayersInStream(), *this);
}

void RemotePlayer::Remove(bool isQuitGame) {
    RemoveFromVehicle(true);
    std::erase(PlayersPool::PlayersInStream(), Engine::Ref<RemotePlayer>(this));
    Object().SetActive(false);
    if (isQuitGame)
        Object().Destroy();
}

void RemotePlayer::StoreOnFootFullSyncData(const OnFootSyncData& record) {
    // A bad record is dropped whole, before it has changed anything. The speed is tested as it
    // will be applied, after scaling. The body must exist, as SetSpecialAction reaches into it.
    if (!NetworkUpdate() || !Controller() || !WorldStream::IsValidPosition(record.Position) ||
        !WorldStream::IsValidPosition(record.MoveSpeed * SyncData::OnFootSpeedScale))
        return;
    m_LastOnFootSyncData = record;
    m_NetworkUpdateType = NetworkUpdateType::OnFoot;
    m_IsPositionReceived = true;
    SetHealth(record.Health);
    SetArmour(record.Armour);
    SetSpecialAction(record.SpecialAction);
    // A record on foot means that it is out of the vehicle, unless it is just getting in or out;
    // removing it then would cut that short.
    if (record.SpecialAction != SpecialAction::EnterVehicle && record.SpecialAction != SpecialAction::ExitVehicle)
        RemoveFromVehicle(true);
}

// Just Duck and None touch the crouch; under another action it stays as it was.
void RemotePlayer::SetSpecialAction(SpecialAction action) {
    Crouch& crouch = *Controller()->GetAbility<Crouch>();
    if (action == SpecialAction::Duck)
        crouch.StartAbility();
    else if (action == SpecialAction::None)
        crouch.StopAbility(false);
}

void RemotePlayer::Update() {
    if (!Controller() || !NetworkUpdate())
        return;
    if (InVehicle())
        return UpdateInVehicle();
    // The exchange uses the record up, so that the weapon and the position are applied once. Of
    // several records between two updates the last one counts.
    if (std::exchange(m_NetworkUpdateType, NetworkUpdateType::None) == NetworkUpdateType::OnFoot) {
        // The mask is 63, the low six bits: a byte of 152 is 128 + 24 and gives weapon 24.
        SwitchWeapon(m_LastOnFootSyncData.CurrentWeapon & WeaponMask);
        UpdateTargetPosition();
    }
    ApplyOnFootInput();
    UpdateRotation(m_LastOnFootSyncData.Rotation);
}

void RemotePlayer::SwitchWeapon(int number) {
    // One that our content lacks is shown as bare hands.
    const ItemInfo* weapon = ItemsData::Info(WeaponConvertTable::ToID(number).value_or(""));
    if (!weapon)
        weapon = ItemsData::Info(EntityItems::Fist);
    if (!weapon || weapon == Items.ActiveWeapon())
        return;
    // One that it already has is merely selected, so switching back and forth doesn't raise its
    // count.
    if (Items.Count(*weapon) > 0)
        Items.SetActiveWeapon(weapon->ID);
    else
        Items.Add(*weapon, 1);
}

void RemotePlayer::ApplyOnFootInput() {
    Character& body = *Controller();
    // FromAnalog reads the unsigned value as signed: 65408 is -128, which makes -1, full input the
    // other way.
    body.SetMovementInput(FromAnalog(m_LastOnFootSyncData.LeftRightAnalog),
                          FromAnalog(m_LastOnFootSyncData.UpDownAnalog));
    body.SetKeys(m_LastOnFootSyncData.Keys);
    // The flag is set only when the jump has begun, so a refused one is tried again in the next
    // update while the key is held.
    if (body.Keys[PadKeys::KEY_JUMP] && body.StartAbility<Jump>())
        body.IgnoreJump = true; // until the key is let go
}

bool RemotePlayer::FollowsPosition() const {
    return m_IsPositionReceived && !Controller()->UseRootMovePosition && BlockPositionUpdate.empty();
}

void RemotePlayer::UpdateTargetPosition() {
    if (!FollowsPosition())
        return;
    ICharacterMovement& mover = *Controller()->Movement;
    const Vector3& target = m_LastOnFootSyncData.Position;
    // Compared axis by axis: 1.2 metres of height teleport it, 1.9 metres sideways don't.
    if (glm::any(glm::greaterThan(glm::abs(target - Object().Position()), TeleportDistance)))
        mover.SetPosition(target);
    mover.SetVelocity(m_LastOnFootSyncData.MoveSpeed * SyncData::OnFootSpeedScale);
}

void RemotePlayer::UpdateRotation(const Quaternion& target) {
    if (Controller()->UseRootMoveRotation)
        return;
    ICharacterMovement& mover = *Controller()->Movement;
    // Turns by a share of the angle that is left: at 60 frames a second 24 / 60 = 0.4 of it in
    // each frame.
    mover.SetRotation(Math::Normalize(Math::Slerp(mover.Rotation(), target, Engine::Time::DeltaTime() * TurnRate)));
}

void RemotePlayer::FixedUpdate() {
    if (Controller())
        CorrectPosition();
    // Left to the driver's player, so that passengers don't step the same vehicle again.
    if (IsDriver())
        Vehicle->UpdateNetwork(1);
}

void RemotePlayer::CorrectPosition() {
    const Vector3 error = CorrectionRate * (m_LastOnFootSyncData.Position - Object().Position());
    if (!FollowsPosition() || Math::Length(error) > MaxCorrection)
        return;
    ICharacterMovement& mover = *Controller()->Movement;
    const Vector3 velocity = mover.Velocity();
    // On each axis the faster of the two wins: a velocity of (3, 0, -1) and a correction of (1,
    // 0.5, -2) give (3, 0.5, -2). A standing body is thus pulled into place, while a running one
    // isn't slowed down by a small error.
    mover.SetVelocity(glm::mix(velocity, error, glm::lessThan(glm::abs(velocity), glm::abs(error))));
}

} // namespace Drovik::Players
