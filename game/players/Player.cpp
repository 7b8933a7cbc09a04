/*
 * Holds what local and remote players share: it keeps the weapon model in the hand in step with
 * the inventory, and passes vehicle, damage and animation requests to the abilities of the
 * controller. OnAwake subscribes to the active weapon, so a change in Items reaches UpdateWeapon
 * by itself. There is no controller until a body exists; methods that need one check for it and
 * otherwise do nothing or return a default, while UpdateAttachedObject waits for it.
 */
#include "game/players/Player.h"

#include "engine/base/Log.h"
#include "engine/model/Model.h"
#include "game/data/definitions/BaseDefinition.h"
#include "game/data/items/WeaponConvertTable.h"
#include "game/players/BoneConvertTable.h"
#include "game/players/PlayersPool.h"
#include "game/players/Weapon.h"
#include "game/players/abilities/AnimationPlayback.h"
#include "game/players/abilities/Drive.h"
#include "game/players/abilities/TakeDamage.h"
#include "game/players/characters/Character.h"

namespace Drovik::Players {

bool Player::IsLocal() const {
    return this == &PlayersPool::LocalPlayer();
}

void Player::OnAwake() {
    // The call is virtual, so for the local player the override that also refreshes the HUD runs.
    Items.OnActiveWeaponChange.Subscribe([this](const WeaponInfo*) { UpdateWeapon(); });
}

void Player::SetNetworkUpdateStatus(bool status) {
    m_NetworkUpdate = status;
    // Stops the body, which would otherwise keep its last speed while updates are off.
    if (!status && Controller())
        Controller()->Movement->SetVelocity(Vector3(0));
}

int Player::WeaponNumber() const {
    // Gives 0 both for no active weapon and for one that the table doesn't list.
    return Items.ActiveWeapon() ? WeaponConvertTable::ToIndex(Items.ActiveWeapon()->ID).value_or(0) : 0;
}

bool Player::Holds(WeaponUseType type) const {
    return m_Weapon && m_Weapon->Info.WeaponType == type;
}

void Player::UpdateWeapon() {
    const WeaponInfo* active = Items.ActiveWeapon();
    // Compares addresses, not ids: the weapon in hand is up to date if it was made from the very
    // same info.
    if (!Controller() || (m_Weapon && &m_Weapon->Info == active))
        return;
    // The member is cleared before anything can fail below, so it stays null if there is no model
    // or no hand.
    if (const auto previous = std::exchange(m_Weapon, nullptr))
        previous->Object().Destroy();

    Engine::Model* model = active && active->Model ? active->Model->GetModelAsset() : nullptr;
    Engine::SceneObject* hand = Controller()->BoneTransform(Bone::RightHand);
    if (!model || !hand)
        return;
    Engine::SceneObject& object = model->Instantiate(hand);
    object.SetName(active->ID);
    object.SetLocalPose({}, {});
    // A weapon taken up while hidden starts hidden; HideWeapon keeps the flag even with empty
    // hands.
    object.SetActive(!m_WeaponHidden);
    try {
        m_Weapon = object.Add<Players::Weapon>(*active, *this);
    } catch (const std::exception& failure) {
        // Bare hands then, and the next change of weapon tries again.
        Log::Error("Weapon {} could not be taken in hand: {}", active->ID, failure.what());
        object.Destroy();
    }
}

void Player::HideWeapon(bool hidden) {
    m_WeaponHidden = hidden;
    if (m_Weapon)
        m_Weapon->Object().SetActive(!hidden);
}

uint8_t Player::DriveSeat() const {
    // No controller, no selected seat and seat 0 all give 0, so the result alone doesn't tell
    // whether the player sits.
    const auto* seat = Controller() ? Controller()->GetAbility<Drive>()->SelectedSeat() : nullptr;
    return seat ? seat->Index() : 0;
}

void Player::PutInVehicle(uint16_t vehicleID, uint8_t seat) {
    if (!IsStarted())
        return;
    ResetPositionChange();
    Controller()->GetAbility<Drive>()->PutInVehicle(vehicleID, seat);
}

void Player::RemoveFromVehicle(bool immediate) {
    if (!IsStarted())
        return;
    Drive& drive = *Controller()->GetAbility<Drive>();
    // Immediate ends the ability on the spot; otherwise the ability is asked to leave the vehicle.
    if (immediate)
        drive.StopAbility();
    else
        drive.RequestToExitVehicle();
}

// Not a coroutine itself: the animation stops and the vehicle is left during the call, before the
// returned task is awaited.
Engine::Task<> Player::SetPosition(Vector3 position, bool findHeight) {
    StopAnimationPlayback();
    RemoveFromVehicle(true);
    return Actor::SetPosition(position, findHeight);
}

void Player::StopAnimationPlayback() {
    if (IsStarted())
        Controller()->GetAbility<AnimationPlayback>()->StopAbility(false);
}

void Player::Damage(Player& fromPlayer, Engine::Collider& hit) {
    if (IsStarted())
        Controller()->GetAbility<TakeDamage>()->OnTakeDamage(fromPlayer, hit);
}

// The parameters are taken by value so that they survive the wait. An object with the same index
// is replaced, and with isCreate false it is just removed.
Engine::Task<> Player::UpdateAttachedObject(bool isCreate, Entities::AttachedObjectParams params) {
    co_await WaitForCharacterStarted();
    if (const auto* previous = GetAttachedObject(params.Index))
        previous->Object().Destroy();
    m_AttachedObjects.erase(params.Index);

    const auto bone = isCreate ? BoneConvertTable::BoneFromIndex(params.BoneIndex) : std::nullopt;
    // An unknown bone index, or a bone this body lacks, leaves the index empty.
    if (Engine::SceneObject* transform = bone ? Controller()->BoneTransform(*bone) : nullptr)
        m_AttachedObjects[params.Index] = Entities::PlayerAttachedObject::Create(params, *transform);
}

Entities::PlayerAttachedObject* Player::GetAttachedObject(int32_t index) const {
    const auto found = m_AttachedObjects.find(index);
    return found == m_AttachedObjects.end() ? nullptr : found->second.Get();
}

Engine::Task<> Player::WaitForCharacterStarted() {
    co_await Engine::WaitUntil([this] { return IsStarted(); });
}

} // namespace Drovik::Players
