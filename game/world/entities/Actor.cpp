/*
 * Turns, freezes, animates, moves and hurts an actor through the body that its spawn has made. The
 * server's requests are coroutines: they first await WaitForSpawn, do nothing if the body is given
 * up, and then work on abilities of m_Controller. SetRotation and Velocity don't wait and cope
 * with a missing body. Damage leaves the health alone and only reports the hit to the server.
 */
#include "game/world/entities/Actor.h"

#include "game/core/Game.h"
#include "game/data/items/WeaponConvertTable.h"
#include "game/net/NetworkClient.h"
#include "game/net/Protocol.h"
#include "game/players/ActorTags.h"
#include "game/players/LocalPlayer.h"
#include "game/players/abilities/AnimationPlayback.h"
#include "game/players/abilities/Drive.h"
#include "game/players/abilities/MoveToPoint.h"
#include "game/players/abilities/SimpleMoveToPoint.h"
#include "game/players/characters/Character.h"
#include "game/players/movers/CharacterMovement.h"

namespace Drovik::Entities {

using Engine::Task;
using Players::AnimationPlayback;

// Without a body the angle is dropped, not kept for a later one. A body with a mover is turned
// through it, otherwise its rigidbody is turned directly.
void Actor::SetRotation(float angle) {
    if (!m_Controller)
        return;
    const Quaternion rotation = Math::Euler(0, angle, 0);
    if (m_Controller->Movement)
        m_Controller->Movement->SetRotation(rotation);
    else
        m_Controller->Rigidbody().SetRotation(rotation);
}

Vector3 Actor::Velocity() const {
    return m_Controller && m_Controller->Movement ? m_Controller->Movement->Velocity() : Vector3(0);
}

void Actor::ToggleFreeze(std::string_view type, bool status, bool accumulated) {
    Entity::ToggleFreeze(type, status, accumulated);
    FreezeMover();
}

// Passes on IsFreezed() rather than the status of the last call. BuildBody calls this too, since a
// mover made later has missed the earlier calls.
void Actor::FreezeMover() const {
    if (auto* mover = Object().Get<Players::CharacterMovement>())
        mover->IsFreezed = IsFreezed();
}

// The ray starts at y = 1000 and ends at y = -1000, whatever height was passed in; ground at 12 is
// met after 988. The actor's own colliders are skipped, or it would land on its own head. On a
// miss `position` stays as it was.
bool Actor::FindGround(Vector3& position) const {
    constexpr float Top = 1000, Depth = 2000;
    const auto isOwn = [this](const Engine::Collider& collider) { return collider.Object().IsBelow(Object()); };
    const auto hit = Engine::Physics::Raycast({position.x, Top, position.z}, -Math::Up, Depth,
                                              {.Triggers = Engine::Triggers::Ignore, .Skip = isOwn});
    if (hit)
        position = hit->Point;
    return hit.has_value();
}

Task<> Actor::ApplyAnimation(Players::AnimationPlaybackParams playbackParams) {
    constexpr int OnlyStop = 1; // the time by which servers end an animation
    if (!co_await WaitForSpawn())
        co_return;
    AnimationPlayback& playback = *m_Controller->GetAbility<AnimationPlayback>();
    playback.StopAbility();
    // Time 1 without Loop or Freeze ends here, with the old animation stopped and none started.
    // Time 1 with Loop still plays.
    if (playbackParams.Loop || playbackParams.Freeze || playbackParams.Time != OnlyStop) {
        playback.Params = std::move(playbackParams);
        playback.StartAbility();
    }
}

Task<> Actor::ClearAnimations() {
    if (!co_await WaitForSpawn())
        co_return;
    m_Controller->GetAbility<AnimationPlayback>()->StopAbility();
    auto* drive = m_Controller->GetAbility<Players::Drive>();
    // This relies on the order of DriveState: a value placed before GetIn would be stopped as
    // well.
    if (drive && drive->DriveState() <= Players::DriveState::GetIn) // one who sits already stays
        drive->StopAbility();
}

Task<> Actor::MoveToPoint(Vector3 position, float speed, bool findHeight, float findHeightOffset) {
    if (!co_await WaitForSpawn())
        co_return;
    if (auto* simple = m_Controller->GetAbility<Players::SimpleMoveToPoint>())
        simple->SetTarget(position, speed, findHeight, findHeightOffset);
    else
        m_Controller->GetAbility<Players::MoveToPoint>()->SetTarget(position, speed, findHeight, findHeightOffset);
}

Task<> Actor::StopMoving() {
    if (!co_await WaitForSpawn())
        co_return;
    // Must choose the ability in the same way as MoveToPoint, or it would stop one that isn't
    // running.
    if (auto* simple = m_Controller->GetAbility<Players::SimpleMoveToPoint>())
        simple->StopAbility();
    else
        m_Controller->GetAbility<Players::MoveToPoint>()->StopAbility();
}

void Actor::SetTagsVisible(bool visible) {
    // Kept even without tags, because Spawn hands it to the tags it adds.
    m_IsTagsVisible = visible;
    if (m_Tags)
        m_Tags->SetVisible(visible);
}

void Actor::SetHealth(float health) {
    m_Health = health;
    OnHealthChanged();
}

void Actor::SetMaxHealth(float maxHealth) {
    m_MaxHealth = maxHealth;
    // Lowering the maximum from 100 to 50 cuts a health of 80 to 50; raising it again doesn't give
    // the 30 back. SetHealth itself applies no such limit.
    m_Health = std::min(m_Health, maxHealth);
    OnHealthChanged();
}

void Actor::Damage(Players::Player& fromPlayer, Engine::Collider&) {
    constexpr uint8_t Torso = 3;
    const WeaponInfo* weapon = fromPlayer.Items.ActiveWeapon();
    // Only the local player's hits are reported; those of other players end here. So does a hit
    // without an active weapon, or with one that has no number in the table.
    if (!weapon || !dynamic_cast<Players::LocalPlayer*>(&fromPlayer))
        return;
    if (const std::optional<int> number = WeaponConvertTable::ToIndex(weapon->ID))
        SendTakeDamageEvent(Network::Protocol::WeaponDamage.at(*number), *number, Torso);
}

void Actor::SendTakeDamageEvent(float damage, int32_t weaponID, uint8_t bodyPart) const {
    using namespace Network;
    if (m_ID < FirstNpcID)
        return;
    PacketData data = PacketData::Create();
    // The server counts NPCs from 0, so id 1005 goes out as 5. The order and types of the writes
    // make up the packet, so neither can change on this side alone.
    data.Write<int32_t>(m_ID - FirstNpcID);
    data.Write(damage);
    data.Write(weaponID);
    data.Write(bodyPart);
    data.WriteVector3(Object().Position() + Math::Up * Players::Character::HeightCenterOffset);
    Game::Network().SendRPC(RPC_Type::NPC_TakeDamage, data, PacketPriority::HIGH_PRIORITY,
                            PacketReliability::RELIABLE_ORDERED);
}

} // namespace Drovik::Entities
