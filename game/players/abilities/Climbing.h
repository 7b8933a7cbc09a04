#pragma once

#include "game/players/abilities/Ability.h"

namespace Drovik::Players {

class Jump;
class Swim;

/// Catches a ledge in front of a body that has jumped, on land or out of the water, and pulls it up: from a high ledge
/// it hangs until the jump is pressed again, from a low one it goes straight on to stand up or vault over. The
/// secondary attack lets go.
class Climbing final : public Ability {
public:
    enum class Type { High, Low };

    Climbing()
        : Ability({.UseRootMovePosition = false,
                   .UseRootMoveRotation = false,
                   .UseGravity = false,
                   .UsePositionInput = false,
                   .UseRotationInput = false}) {}

    Type LedgeType() const { return m_Type; }
    /// Until it pulls up, or stands up from a low ledge.
    bool IsHanging() const { return m_IsHanging; }
    bool IsMovingToStartPosition() const { return m_MovingToStartPosition; }
    /// The top of the ledge that it holds.
    const Engine::RaycastHit& TopHit() const { return m_TopHit; }

    static constexpr const char* BlockReason = "Climbing";

private:
    void UpdatePosition(float deltaTime) override;
    void UpdateRotation(float deltaTime) override;
    void Update() override;
    void Start() override;
    bool CanStartAbility() override;
    /// A crouch, kept on from the ground, would pull the body down with its gravity while the climb moves it blind.
    bool ShouldStopActiveAbility(const Ability& active) const override;
    void AbilityStarted() override;
    void AbilityStopped(bool force) override;

    Vector3 Feet() const;
    /// The height that the ledge is measured from: of the jump on land, or of the jump out of the water.
    float TakeOffHeight() const;
    bool HasFoundLedge();
    bool HasTopCollision(float castHeight);
    bool CheckFirstPositionSpace() const;
    bool CheckSecondPositionSpace() const;
    bool CheckHangingSpace() const;
    bool IsHighLedge() const;
    /// Of the feet, `raise` above those of a body that hangs at its arms' length.
    Vector3 HangingPosition(float raise) const;
    void ReadKeys() const;
    void PullUp();
    void StandUp(float fadeSeconds);
    /// Where a body stands on the top, just beyond its edge; none if there is nothing to stand on.
    std::optional<Vector3> GroundOnTop() const;
    /// Whether a standing body with its feet there is clear of what can be climbed.
    bool IsClearAt(const Vector3& feet) const;
    /// Frees a body that the climb left in the solid; `standsUp` puts it on the top if there is room.
    void LeaveClear(bool standsUp);
    void BlockPositionUpdate(bool block) const;

    static constexpr float m_MinHeight = 0.65f;             ///< of the wall probe's bottom, above the feet
    static constexpr float m_MaxDistanceToFindLedge = 1.0f; ///< reach of the wall probe

    Engine::LayerMask m_ClimbableMask = 0;        ///< what can be climbed, and what is in the way
    Vector3 m_CharacterOffset{-0.2f, 2.1f, 0.3f}; ///< its y: from the ledge's top down to a hanging body's feet
    Engine::RaycastHit m_FrontHit, m_TopHit;
    Vector3 m_StartFeet;        ///< where it caught the ledge, clear of the world
    Vector3 m_PositionOffset;   ///< still to move to the hanging position
    float m_RotationOffset = 0; ///< degrees still to turn to face the wall
    bool m_MovingToStartPosition = false, m_IsHanging = false;
    bool m_WasJumpKey = false; ///< so that only a new press pulls up
    Type m_Type = Type::High;
    Jump* m_Jump = nullptr;
    Swim* m_Swim = nullptr;
    Engine::SharedClip m_IdleClip, m_StandClip, m_ClimbOverClip, m_PullClip;
};

} // namespace Drovik::Players
