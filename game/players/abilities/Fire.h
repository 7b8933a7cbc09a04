#pragma once

#include "game/players/abilities/Ability.h"
#include "game/players/characters/Blow.h"

namespace Drovik::Players {

class Aiming;
class Crouch;
class Reload;
class Weapon;

enum class FireState { None, Shot, ButtKick };

/// Pulls the trigger: raises the weapon if it wasn't aimed, fires while the trigger is held and rounds last, strikes
/// with the butt when the aim is blocked close by, takes photographs with the camera, and asks for a reload when the
/// clip is spent. A remote player's shots follow its bullet records.
class Fire final : public Ability {
public:
    Fire()
        : Ability({.Start = AbilityStartType::Automatic,
                   .Stop = AbilityStopType::Manual,
                   .IsUpdatePosition = false,
                   .IsUpdateRotation = false}) {}

    /// Empties the clip once this run ends, so that a reload follows.
    void RequestReload() { m_RequestReload = true; }
    /// A shotgun's pellets come as records of their own, all in the frame of their shot.
    bool ShotBeganThisFrame() const;

    Players::FireState FireState = FireState::None;
    /// A remote player's trigger: the line of its last bullet record.
    bool HasBulletSync = false;
    Vector3 NetworkOrigin, NetworkTarget;

private:
    void Start() override;
    void Update() override;
    bool CanStartAbility() override;
    bool ShouldStopActiveAbility(const Ability& active) const override;
    void AbilityStarted() override;
    void AbilityStopped(bool force) override;

    /// What comes once a clip has ended.
    enum class Step { None, FirstShot, ShotEnd, KickEnd };

    void Await(Engine::SharedAnimationState state, Step next);
    void TakeAwaitedStep();
    bool HasAmmunition(const Weapon& weapon) const; ///< in the clip and in the pocket
    void StartFire();
    void EndShot();
    void ButtKick();
    void TakePhotoShoot();
    void CreatePhoto();
    bool IsCrouching() const;

    Aiming* m_Aiming = nullptr;
    Crouch* m_Crouch = nullptr;
    Reload* m_Reload = nullptr;
    bool m_NeedRaiseHands = false, m_RequestReload = false, m_RequestShot = false;
    double m_ShotDelay = 0; ///< on the game clock, the earliest next shot
    int m_PhotoIndex = 0;
    uint64_t m_ShotFrame = 0;
    Engine::SharedAnimationState m_Awaited; ///< null: the step is taken in the next frame
    Step m_Next = Step::None;
    struct Listener final : Engine::Trackable {};
    std::optional<Listener> m_Subscriptions; ///< the weapon change, while it runs
};

} // namespace Drovik::Players
