#pragma once

#include "game/players/movers/MoverBase.h"
#include "game/players/movers/MoverCapsule.h"

namespace Drovik::Players {

/// One collision of a move.
struct CollisionResult {
    Engine::Rigidbody* Body() const { return HitResult.Body(); }

    bool StartPenetrating = false;
    HitLocation Location = HitLocation::None;
    bool IsWalkable = false;
    Vector3 Position; ///< of the moving body, at the hit
    Vector3 Velocity; ///< likewise
    Vector3 OtherVelocity;
    Vector3 Normal; ///< the one that the body slid along
    Vector3 SurfaceNormal;
    Vector3 DisplacementToHit;
    Vector3 RemainingDisplacement;
    Engine::RaycastHit HitResult;
};

/// The local player's mover. The simulation never moves it: each step it sweeps a capsule along its velocity, slides
/// along what it hits, climbs steps, keeps to the ground and rides platforms.
class CharacterMovement final : public MoverBase {
public:
    struct AdvancedSettings {
        float MinMoveDistance = 0;
        int MaxMovementIterations = 5;
        int MaxDepenetrationIterations = 1;
        bool EnablePhysicsInteraction = false; ///< whether it pushes bodies and is pushed by them
        bool ImpartPlatformMovement = false;
        bool ImpartPlatformRotation = false;
        bool ImpartPlatformVelocity = false;
    };

    /// Makes one move, for the frame's time if `deltaTime` is 0. Returns where the body was touched.
    HitLocation Move(float deltaTime);
    /// Goes back to the default shape and settings.
    void Reset();

    /// While set, moves are worked out but the body stays.
    bool IsFreezed = false;
    AdvancedSettings Advanced;
    /// Raised after a move, for each of its collisions.
    Engine::Event<const CollisionResult&> Collided;

    /// On walkable ground, and held to it.
    bool IsGrounded() const { return IsOnWalkableGround() && ConstrainToGround(); }
    const FindGroundResult& CurrentGround() const { return m_CurrentGround; }
    /// The velocity with which it last landed.
    const Vector3& LandedVelocity() const { return m_LandedVelocity; }

    /// The steepest walkable slope, in degrees.
    void SetSlopeLimit(float degrees);
    /// How far from its axis the body may stand on an edge.
    void SetPerchOffset(float offset) { m_PerchOffset = Math::Clamp(offset, 0, m_Capsule.Radius()); }
    /// How much deeper than a step the ground may lie under a body that hangs over an edge.
    void SetPerchAdditionalHeight(float height) { m_PerchAdditionalHeight = std::max(height, 0.f); }
    /// `SetCollisionsResponse`, and switches the collider too.
    void SetDetectCollisions(bool detect);

    void AddForce(const Vector3& force, Engine::ForceMode mode = Engine::ForceMode::Force) override;

    void SetPosition(const Vector3& position, bool updateGround = false) override;
    Quaternion Rotation() const override { return m_Body->Rotation(); }
    void SetRotation(const Quaternion& rotation) override;
    void RotateTowards(const Vector3& worldDirection, float maxDegreesDelta, bool updateYawOnly = true) override;
    void AdjustToGround() override { SetRotation(MoverMath::Upright(Rotation())); }

    bool IsOnGround() const override { return m_CurrentGround.HitGround; }
    bool IsOnWalkableGround() const override { return m_CurrentGround.IsWalkableGround(); }
    bool ConstrainToGround() const override { return m_IsConstrainedToGround && m_UnconstrainedTimer == 0; }
    void SetConstrainToGround(bool constrain) override { m_IsConstrainedToGround = constrain; }
    void PauseGroundConstraint(float seconds) override { m_UnconstrainedTimer = std::max(seconds, 0.f); }
    FindGroundResult FindGround(float maxDistance) const override { return FindGround(m_Position, maxDistance); }
    FindGroundResult FindGround(const Vector3& position, float maxDistance) const override;
    float StepOffset() const override { return m_StepOffset; }
    void SetStepOffset(float offset) override { m_StepOffset = std::max(offset, 0.f); }
    void SetPlatform(Engine::Rigidbody* platform) override { m_ParentPlatform = platform; }

    float Height() const override { return m_Capsule.Height(); }
    void SetHeight(float height) override { SetDimensions(m_Capsule.Radius(), height, m_Capsule.HeightOffset()); }
    void SetDimensions(float radius, float height, float heightOffset) override;
    Engine::LayerMask CollisionLayers() const override { return m_Capsule.Layers; }
    void SetCollisionLayers(Engine::LayerMask layers) override { m_Capsule.Layers = layers; }
    bool CollisionsResponse() const override { return m_DetectCollisions; }
    void SetCollisionsResponse(bool respond) override { m_DetectCollisions = respond; }
    void IgnoreCollision(Engine::Collider& other, bool ignore = true) override { m_Capsule.Ignore(other, ignore); }
    void IgnoreCollision(Engine::Rigidbody& other, bool ignore = true) override { m_Capsule.Ignore(other, ignore); }
    bool CheckHeight(float testHeight, float testOffset) const override;
    bool CapsuleCast(const Vector3& position, const Vector3& direction, float distance,
                     const ColliderFilter& filter = {}) const override;

private:
    // A grounded body hovers within these distances of the ground, so that its sweeps don't drag along it.
    static constexpr float MinGroundDistance = 0.019f;
    static constexpr float MaxGroundDistance = 0.024f;
    static constexpr float AvgGroundDistance = 0.0215f;
    static constexpr float SmallNumber = 0.0001f;
    static constexpr float NegligibleSqrLength = 1e-10f;
    static constexpr size_t MaxCollisionCount = 8;

    /// A displacement on its way along the surfaces that it meets.
    struct Slide {
        enum class Blocked { Not, ByPlane, ByCrease };

        Slide(Vector3& velocity, const Vector3& displacement)
            : Velocity(velocity), Input(displacement), Displacement(displacement) {}

        Vector3& Velocity;
        const Vector3 Input;
        Vector3 Displacement; ///< what is left of it
        Vector3 PreviousNormal;
        Blocked State = Blocked::Not;
    };

    struct MovingPlatform {
        Engine::Ref<Engine::Rigidbody> Body;
        Engine::Ref<Engine::Rigidbody> LastBody;
        Pose WorldPose; ///< of the rider, after its last move
        Pose LocalPose; ///< the same in the platform's frame
        Vector3 Velocity;
    };

    void OnCreate() override;
    void OnEnable() override;

    // The move
    void ReadPose();
    void PerformMovement(float deltaTime);
    bool HasWayLeft(const Slide& slide) const { return Math::Length(slide.Displacement) > Advanced.MinMoveDistance; }
    std::optional<CollisionResult> Advance(Slide& slide);
    void LayVelocityFlat();
    void Record(const CollisionResult& collision);
    std::span<CollisionResult> Collisions() { return std::span(m_Collisions).first(m_CollisionCount); }

    // Sliding
    void SlideAlongSurface(Slide& slide, CollisionResult& collision) const;
    Vector3 SlideVector(const Vector3& vector, const Vector3& normal, bool isWalkable) const;
    Vector3 LimitSlopeBoost(const Vector3& slid, const Vector3& unslid, const Vector3& normal) const;
    Vector3 BlockingNormal(const Vector3& normal, bool isWalkable) const;

    // Ground and steps
    bool IsWalkable(const Vector3& normal) const;
    FindGroundResult ComputeGroundDistance(const Vector3& position, float radius, float sweepDistance,
                                           float castDistance) const;
    void Perch(FindGroundResult& ground, float sweepDistance) const;
    void CheckLanding(CollisionResult& collision);
    bool TryLand(CollisionResult& collision);
    void AdjustGroundHeight();
    std::optional<Vector3> StepUp(const CollisionResult& collision) const;

    // Sweeps and penetration
    std::optional<CollisionResult> MovementSweepTest(const Vector3& velocity, const Vector3& displacement);
    MoverCapsule::CastResult CastWithRecovery(const Vector3& direction, float distance, bool ignoreNonBlocking) const;
    bool ResolvePenetration(const Vector3& displacement, const Vector3& adjustment);
    void ResolveOverlaps();
    /// The way out of a collider that the body is in, unless it is a body that this one doesn't push.
    std::optional<Engine::Penetration> WayOutOf(const Engine::Collider& other) const;
    /// Ways out of two colliders that point against each other, as on the line where two tiles of ground meet, lead
    /// only from one into the other: then it comes up onto them, if there is walkable ground within its height above
    /// the feet. Returns whether it did.
    bool RiseOutOfWedge(std::span<Engine::Collider* const> others);

    // Platforms and other bodies
    void UpdateCurrentPlatform();
    void RidePlatform(float deltaTime);
    void TurnWithPlatform();
    void MoveWithPlatform(float deltaTime);
    void ResolveDynamicCollisions();
    static Vector3 VelocityOf(const Engine::RaycastHit& hit);

    Engine::Ref<Engine::Rigidbody> m_Body;
    MoverCapsule m_Capsule;

    // `Reset` gives these their defaults.
    float m_MinSlopeLimit = 0; ///< the cosine that a walkable slope exceeds
    float m_StepOffset = 0;
    float m_PerchOffset = 0;
    float m_PerchAdditionalHeight = 0;
    bool m_DetectCollisions = true;
    bool m_IsConstrainedToGround = true;

    float m_UnconstrainedTimer = 0; ///< seconds
    Vector3 m_LandedVelocity;
    FindGroundResult m_CurrentGround;
    Engine::Ref<Engine::Rigidbody> m_ParentPlatform;
    MovingPlatform m_Platform;

    // Of the move under way, or the last.
    Vector3 m_Position;
    Quaternion m_Rotation;
    bool m_HasLanded = false;
    FindGroundResult m_FoundGround;
    HitLocation m_CollisionFlags = HitLocation::None;
    std::array<CollisionResult, MaxCollisionCount> m_Collisions;
    size_t m_CollisionCount = 0;
};

} // namespace Drovik::Players
