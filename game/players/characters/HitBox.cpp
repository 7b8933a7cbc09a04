/*
 * Turns trigger contacts into melee damage. Arming subscribes a hit box to its collider only if
 * the holder's current blow is struck with it, and a contact then marks the blow, plays a sound
 * and damages the actor that was touched. The derived classes decide which blows they strike and
 * which weapon's sounds they play.
 */
#include "game/players/characters/HitBox.h"

#include "game/core/LayerManager.h"
#include "game/players/Player.h"
#include "game/players/characters/Character.h"
#include "game/presentation/AudioManager.h"

#include <random>

namespace Drovik::Players {
namespace {

constexpr uint8_t FistSlot = 0;

} // namespace

void HitBox::OnCreate() {
    m_Player = Object().GetInParents<Player>();
    Object().SetLayer(LayerManager::HitBox);
}

// Null without a player, a controller or a blow, and also when the blow is struck with something
// else.
Blow* HitBox::HoldersBlow() const {
    Blow* blow = m_Player && m_Player->Controller() ? m_Player->Controller()->CurrentBlow() : nullptr;
    return blow && Strikes(*blow) ? blow : nullptr;
}

void HitBox::Arm(bool armed) {
    auto* collider = Object().Get<Engine::Collider>();
    if (!collider)
        return;
    // Unsubscribing first keeps a box that is armed twice from handling one contact twice.
    collider->OnTriggerEnter().Unsubscribe(*this);
    if (armed && HoldersBlow())
        collider->OnTriggerEnter().Subscribe(*this, &HitBox::OnContact);
}

void HitBox::OnContact(Engine::Collider& other) {
    // Asked again at the contact, since the blow or the active weapon may have changed after
    // arming.
    Blow* blow = HoldersBlow();
    if (!blow || !blow->CanLand() || other.Object().Get<MeleeHitBox>())
        return;
    blow->HasBeenHit = true;
    OnHit();
    // Something that belongs to no actor still uses up the hit and makes the sound, but nothing is
    // damaged.
    if (auto* victim = other.Object().GetInParents<Entities::Actor>())
        victim->Damage(*m_Player, other);
}

void HitBox::PlayHitSound(const WeaponInfo* weapon, float volume) const {
    constexpr float MinDistance = 1, MaxDistance = 25;
    static std::minstd_rand s_Random;
    const auto sounds = weapon ? weapon->SoundGroup->List("Hit") : std::span<const ItemSound>();
    // No weapon, or one without such sounds, stays silent; the test also keeps the modulo below
    // from dividing by 0.
    if (!sounds.empty()) {
        AudioManager::PlaySound(sounds[s_Random() % sounds.size()].AudioClip(), Object().Position(), Object().Forward(),
                                volume, MinDistance, MaxDistance, &Object());
    }
}

bool HandsHitBox::Strikes(const Blow& blow) const {
    constexpr size_t ComboFinish = 2; // after two with the left
    if (blow.Type == Blow::Kind::ButtKick)
        return Bone == Bone::RightLowerArm;
    const WeaponInfo* weapon = m_Player->Items.ActiveWeapon();
    if (!weapon || weapon->Slot != FistSlot)
        return false;
    // With the fists, animations 0 and 1 belong to the left hand and 2 to the right, as does any
    // blow struck on the move.
    if (blow.Type == Blow::Kind::OnMove || blow.AnimationIndex == ComboFinish)
        return Bone == Bone::RightHand;
    return Bone == Bone::LeftHand && blow.AnimationIndex < ComboFinish;
}

void HandsHitBox::OnHit() const {
    PlayHitSound(m_Player->Items.WeaponInSlot(FistSlot), 1);
}

void MeleeHitBox::OnHit() const {
    PlayHitSound(m_Player->Items.ActiveWeapon(), 0.7f);
}

} // namespace Drovik::Players
