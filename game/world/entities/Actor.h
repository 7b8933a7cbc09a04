#pragma once

#include "game/core/Entity.h"
#include "game/players/abilities/AnimationPlaybackParams.h"
#include "game/world/entities/ActorLook.h"

namespace Drovik::Engine {
class Collider;
}

namespace Drovik::Players {
class ActorTags;
class Character;
class Player;
} // namespace Drovik::Players

namespace Drovik::Entities {

/// A person in the world: a player, or one of the server's actors and NPCs. Switching its object off takes its body
/// away, and ends whatever was loading or waiting for it.
class Actor : public Entity {
public:
    /// NPCs' ids begin here.
    static constexpr uint16_t FirstNpcID = 1000;

    /// As its registry knows it.
    uint16_t ID() const { return m_ID; }
    virtual void SetID(uint16_t id) { m_ID = id; }

    // The body

    /// Null, with a warning, if that is no person.
    static const PedDefinition* GetDefinition(int skin);

    /// A spawn replaces an earlier one, finished or not. It fails without a definition. `rotation` is the yaw, and
    /// `customMovement` gives a body that is moved by script only.
    Engine::Task<> Spawn(int skin) { return Spawn(GetDefinition(skin), false); }
    Engine::Task<> Spawn(int skin, Vector3 position, float rotation) {
        return Spawn(GetDefinition(skin), position, rotation, false, false);
    }
    Engine::Task<> Spawn(const PedDefinition* modelInfo, Vector3 position, float rotation, bool findHeight,
                         bool customMovement);
    Engine::Task<> Spawn(const PedDefinition* modelInfo, bool customMovement);
    /// Whether the body has started: false if no spawn is under way, or that one is given up. Fails after 10 s.
    Engine::Task<bool> WaitForSpawn();
    /// Changes only the look; the last request wins. One that fails leaves the old look whole.
    Engine::Task<> SetModelIndex(int id);

    /// Both null without a body.
    Players::Character* Controller() const { return m_Controller.Get(); }
    Engine::SceneObject* Ped() const { return m_Ped.Get(); }
    /// The body is set up; its first frame may be still to come.
    bool IsCharacterStarted() const { return bool(m_Controller); }
    /// It has had that frame.
    bool IsStarted() const;

    void SetRotation(float angle);
    Vector3 Velocity() const override;
    void ToggleFreeze(std::string_view type, bool status, bool accumulated) override;

    /// The name, bars and bubble over the head; null until a spawn has begun.
    Players::ActorTags* Tags() const { return m_Tags.Get(); }
    bool IsTagsVisible() const { return m_IsTagsVisible; }
    void SetTagsVisible(bool visible);

    // The server's requests, which wait for the body

    Engine::Task<> ApplyAnimation(Players::AnimationPlaybackParams playbackParams);
    Engine::Task<> ClearAnimations();
    Engine::Task<> MoveToPoint(Vector3 position, float speed, bool findHeight, float findHeightOffset);
    Engine::Task<> StopMoving();

    // Health

    float Health() const { return m_Health; }
    float MaxHealth() const { return m_MaxHealth; }
    float Armour() const { return m_Armour; }
    virtual void SetHealth(float health);
    void SetMaxHealth(float maxHealth);
    virtual void SetArmour(float armour) { m_Armour = armour; }

    /// A blow or a shot has hit one of its colliders. The server decides what that does to its health.
    virtual void Damage(Players::Player& fromPlayer, Engine::Collider& hit);
    /// Only for an NPC.
    void SendTakeDamageEvent(float damage, int32_t weaponID, uint8_t bodyPart) const;

protected:
    bool FindGround(Vector3& position) const override;

    virtual void OnAwake() {}
    /// A spawn has begun.
    virtual void OnActorSpawned() {}
    virtual void OnCharacterStarted() {}
    virtual void OnCharacterDestroy() {}
    virtual void OnHealthChanged() {}

private:
    void OnCreate() final { OnAwake(); }
    void OnDisable() final;

    Engine::Task<> LoadBody(const PedDefinition* modelInfo, bool customMovement);
    Engine::Task<> ChangeLook(const PedDefinition* modelInfo);
    void BuildBody(ActorLook look, bool customMovement);
    void DestroyBody();
    void FreezeMover() const;

    uint16_t m_ID = 0;
    float m_Health = 0, m_MaxHealth = 100, m_Armour = 0;
    bool m_IsTagsVisible = false;

    Engine::Ref<Engine::SceneObject> m_Ped;
    Engine::Ref<Players::Character> m_Controller;
    Engine::Ref<Players::ActorTags> m_Tags;
    ActorLook m_Look;
    bool m_InSpawned = false;
    uint32_t m_BodiesDestroyed = 0; ///< tells a request that the body it waits for will never come
    Engine::Task<> m_Spawning, m_LookChange;
};

} // namespace Drovik::Entities
