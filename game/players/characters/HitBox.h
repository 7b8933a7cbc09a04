#pragma once

#include "engine/physics/Collider.h"
#include "game/data/items/ItemInfo.h"
#include "game/players/Bone.h"
#include "game/players/characters/Blow.h"

namespace Drovik::Players {

class Player;

/// Beside a trigger collider on a body or a weapon. During its holder's blow it may hurt what it touches.
class HitBox : public Engine::Component {
public:
    /// Contacts cost time, so they are looked for only while it is armed for a blow that it takes part in.
    void Arm(bool armed);

protected:
    /// Plays a random one of the weapon's "Hit" sounds here.
    void PlayHitSound(const WeaponInfo* weapon, float volume) const;

    Engine::Ref<Player> m_Player; ///< null on a server's actor

private:
    void OnCreate() override;
    void OnContact(Engine::Collider& other);
    Blow* HoldersBlow() const;

    /// Whether this is what the blow is struck with.
    virtual bool Strikes(const Blow&) const { return false; }
    virtual void OnHit() const {}
};

/// Tells which bone was hit.
class BodyHitBox : public HitBox {
public:
    explicit BodyHitBox(Drovik::Bone bone) : Bone(bone) {}

    const Drovik::Bone Bone;
};

/// On the hands, which punch, and the right forearm, which strikes with a rifle's butt.
class HandsHitBox final : public BodyHitBox {
public:
    using BodyHitBox::BodyHitBox;

private:
    bool Strikes(const Blow& blow) const override;
    void OnHit() const override;
};

/// On a weapon that is swung.
class MeleeHitBox final : public HitBox {
    bool Strikes(const Blow& blow) const override { return blow.Type != Blow::Kind::ButtKick; }
    void OnHit() const override;
};

} // namespace Drovik::Players
