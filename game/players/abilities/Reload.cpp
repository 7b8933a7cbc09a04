#include "game/players/abilities/Reload.h"

#include "game/players/Player.h"
#include "game/players/Weapon.h"
#include "game/players/abilities/Aiming.h"
#include "game/players/abilities/Crouch.h"
#include "game/players/characters/Character.h"

namespace Drovik::Players {
namespace {

constexpr float SoundVolume = 0.7f;

} // namespace

void Reload::Start() {
    m_Crouch = Body().GetAbility<Crouch>();
}

bool Reload::IsCrouching() const {
    return m_Crouch && m_Crouch->IsActive();
}

bool Reload::CanStartAbility() {
    return Body().Player && Body().Player->Weapon() && !IsBodyTaken();
}

bool Reload::ShouldStopActiveAbility(const Ability& active) const {
    return !IsAnyOf<Aiming, Crouch>(active);
}

void Reload::AbilityStarted() {
    m_Weapon = Body().Player->Weapon();
    m_Refilled = false;
    const bool crouching = IsCrouching();
    Engine::SharedClip clip = m_Weapon->Info.GetAnimation(crouching ? "CrouchReload" : "Reload");
    if (!clip) {
        m_Weapon->PlaySound("Reload", SoundVolume);
        Refill();
        return;
    }
    m_State = (crouching ? Body().MainLayer() : Body().UpperBodyLayer()).Play(std::move(clip), FadeTime);
    m_State->SetNormalizedTime(0);
    if (!m_Weapon->Info.SoundGroup)
        return;
    for (const ItemSound& sound : m_Weapon->Info.SoundGroup->List("Reload")) {
        m_State->SetEvent(sound.StartTime, [this, &sound] {
            if (m_Weapon)
                m_Weapon->PlaySound(sound.AudioClip(), SoundVolume);
        });
    }
}

/// The clip's end is looked for here, since an event would be dropped with the clip if something took its layer.
void Reload::Update() {
    Ability::Update();
    if (!m_State || !m_State->IsActive() || m_State->NormalizedTime() >= 1)
        Refill();
}

void Reload::Refill() {
    if (m_Weapon)
        m_Weapon->Reload();
    m_Refilled = true;
    StopAbility();
}

void Reload::AbilityStopped(bool) {
    if (!IsCrouching())
        Body().UpperBodyLayer().FadeOut(FadeTime);
    // Cut short, it still leaves a round to fire rather than a weapon that can't start to reload again.
    if (!m_Refilled && m_Weapon && m_Weapon->AmmoInClip <= 0)
        m_Weapon->Reload();
    m_Weapon = nullptr;
    m_State = nullptr;
}

} // namespace Drovik::Players
