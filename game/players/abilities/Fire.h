#pragma once

#include "game/players/abilities/Ability.h"
#include "game/players/characters/Blow.h"

namespace Drovik::Players {

class Aiming;
class Crouch;
class Reload;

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
    struct Listener final : Engine::Trackable {};
    std::optional<Listener> m_Subscriptions; ///< the weapon change, while it runs
};

} // namespace Drovik::Players
