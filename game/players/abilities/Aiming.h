#pragma once

#include "engine/animation/AimIK.h"
#include "game/players/abilities/Ability.h"

namespace Drovik::Players {

class Crouch;
class Fire;
class Melee;
class Moving;
class Reload;

/// Holds the weapon up and points it at a place ten metres along the camera's view (or the received one): it turns
/// the body there, bends the spine with `AimIK`, plays the aiming pose and the aim-walk blends, rolls a crouching body
/// aside, and puts the local camera over the shoulder, or behind the eyes for the photo camera. It owns the spread
/// that shots read.
class Aiming final : public Ability {
public:
    static constexpr float LookDistance = 10; ///< metres to the aim point and of the obstruction ray
    static constexpr float RestingSpread = 0.1f;

    Aiming() : Ability({.Stop = AbilityStopType::Automatic, .IsConcurrent = true}) {}

    /// The aim ray comes from `position`, and points `LookDistance` along `direction`.
    void SetTarget(const Vector3& position, const Vector3& direction);
    /// Also shows it on the HUD.
    void SetSpread(float spread);

    float Spread = RestingSpread;
    /// Something stands within a metre on the aim ray, so the weapon isn't raised.
    bool IsBlocked = false;
    /// The page's aim mode for touch play: aiming needs no key to start and doesn't stop by itself.
    bool IsMobileAimMode = false;
    Vector3 Target;         ///< the aim point, in the world
    Vector3 CameraPosition; ///< where the aim ray comes from
    bool IsRolling() const;
    /// Null until the body has started.
    Engine::AimIK* AimSolver() const { return m_AimSolver.Get(); }

private:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void UpdateRotation(float deltaTime) override;
    bool CanStartAbility() override;
    bool ShouldStopActiveAbility(const Ability& active) const override;
    bool CanStopAbility() const override;
    void AbilityStarted() override;
    void AbilityStopped(bool force) override;

    void SetupIK();
    void BuildBlends();
    void UpdateTarget();
    void UpdateAnimation();
    void UpdateCamera() const;
    void EnableCameraMode();
    void DisableCameraMode();
    void OnCrouchStateChange(bool crouching);
    void OnCameraZoom(float value);
    bool HoldsGun() const; ///< an instant-hit weapon or the camera
    void PlayAimingPose(Engine::SharedClip clip, bool crouching);
    float Roll(float sideways);
    bool IsCrouching() const;

    Melee* m_Melee = nullptr;
    Crouch* m_Crouch = nullptr;
    Fire* m_Fire = nullptr;
    Reload* m_Reload = nullptr;
    Moving* m_Moving = nullptr;
    Engine::Ref<Engine::AimIK> m_AimSolver;
    Engine::SharedAnimationState m_StandMovementAnimation, m_CrouchMovementAnimation;
    Engine::SharedAnimationState m_AimingState, m_RollState;
    float m_TargetHitDistance = LookDistance;
    bool m_Started = false;
    bool m_AimsGun = false; ///< it raised a gun or the camera when it started, which its stop takes down
    std::vector<Engine::Ref<Engine::Component>> m_DisabledRenderers;
    float m_CameraZoom = 0; ///< 0..5000
    struct Listener final : Engine::Trackable {};
    std::optional<Listener> m_Subscriptions; ///< crouch, weapon change and zoom, while it runs
};

} // namespace Drovik::Players
