#pragma once

#include "game/players/movers/MoverBase.h"

namespace Drovik::Players {

/// The mover of every body but the local player's. It hands a velocity, bent along the ground, to a dynamic body and
/// leaves the collisions to the simulation: one sphere cast a step.
class SimpleCharacterMovement final : public MoverBase {
public:
    /// In each physics step, before the simulation.
    void Move();
    /// At the end of each physics step: turns the body.
    void EndStep();

    bool IsGrounded() const { return m_Ground.IsOnGround && m_Ground.IsValidGround; }
    /// A body that stands still is kinematic.
    bool IsSleeping() const { return m_Sleeping; }

    void AddForce(const Vector3& force, Engine::ForceMode mode = Engine::ForceMode::Force) override;

    void SetPosition(const Vector3& position, bool = false) override { m_Body->MovePosition(position); }
    Quaternion Rotation() const override { return m_PendingRotation.value_or(m_Body->Rotation()); }
    void SetRotation(const Quaternion& rotation) override { m_PendingRotation = rotation; }
    void RotateTowards(const Vector3& worldDirection, float maxDegreesDelta, bool updateYawOnly = true) override;
    void AdjustToGround() override { m_Body->MoveRotation(MoverMath::Upright(m_Body->Rotation())); }

    bool IsOnGround() const override { return m_Ground.IsOnGround; }
    bool IsOnWalkableGround() const override { return m_Ground.IsValidGround; }
    bool ConstrainToGround() const override { return m_PerformGroundDetection; }
    void SetConstrainToGround(bool constrain) override { m_PerformGroundDetection = constrain; }
    void PauseGroundConstraint(float seconds) override { m_GroundDetectionPause = seconds; }
    /// Tells only whether there is ground, whether it is walkable, and how far.
    FindGroundResult FindGround(const Vector3& position, float maxDistance) const override;
    FindGroundResult FindGround(float maxDistance) const override {
        return FindGround(m_Body->Position(), maxDistance);
    }

    float Height() const override { return m_Collider->Height(); }
    void SetDimensions(float radius, float height, float heightOffset) override;
    Engine::LayerMask CollisionLayers() const override { return m_CollisionLayers; }
    void SetCollisionLayers(Engine::LayerMask layers) override { m_CollisionLayers = layers; }

    // These bodies go where their own clients say, so what only steers the local player has no effect on them.
    float StepOffset() const override { return m_StepOffset; }
    void SetStepOffset(float offset) override { m_StepOffset = std::max(offset, 0.f); }
    bool CollisionsResponse() const override { return m_DetectCollisions; }
    void SetCollisionsResponse(bool respond) override { m_DetectCollisions = respond; }
    void SetHeight(float) override {}
    void SetPlatform(Engine::Rigidbody*) override {}
    void IgnoreCollision(Engine::Collider&, bool = true) override {}
    void IgnoreCollision(Engine::Rigidbody&, bool = true) override {}
    bool CheckHeight(float, float) const override { return true; }
    bool CapsuleCast(const Vector3&, const Vector3&, float, const ColliderFilter& = {}) const override { return false; }

private:
    struct GroundHit {
        bool IsOnGround = false;
        bool IsValidGround = false;
        Vector3 GroundNormal;
        float GroundDistance = 0;
    };

    void OnCreate() override;
    void OnEnable() override;

    Vector3 Up() const { return m_Body->Rotation() * Math::Up; }
    void DetectGround();
    GroundHit ProbeGround(const Vector3& position, float distance) const;
    void SnapToGround();
    void DriveBody();

    Engine::Ref<Engine::Rigidbody> m_Body;
    Engine::LayerMask m_CollisionLayers = 0;
    float m_StepOffset = 0.35f;
    bool m_DetectCollisions = true;

    GroundHit m_Ground;
    bool m_PerformGroundDetection = true;
    float m_GroundDetectionPause = 0; ///< seconds
    float m_CastDistance = 0.5f;
    float m_ReferenceCastDistance = 0; ///< how far a grounded body looks down

    std::optional<Quaternion> m_PendingRotation;
    bool m_Sleeping = false;
};

} // namespace Drovik::Players
