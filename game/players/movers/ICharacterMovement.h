#pragma once

#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"

namespace Drovik::Players {

/// What lies under a body.
struct FindGroundResult {
    bool IsWalkableGround() const { return HitGround && IsWalkable; }
    float GetDistanceToGround() const { return IsRaycastResult ? RaycastDistance : GroundDistance; }

    bool HitGround = false;
    bool IsWalkable = false;
    Vector3 Position; ///< the body position that this was found from
    Vector3 SurfaceNormal;
    float GroundDistance = 0; ///< by the sweep
    bool IsRaycastResult = false;
    float RaycastDistance = 0;
    Engine::RaycastHit HitResult;
};

/// How abilities move and turn a body, whichever mover it has. A body's position is that of its feet.
class ICharacterMovement {
public:
    /// Colliders for which it holds are passed through.
    using ColliderFilter = std::function<bool(const Engine::Collider&)>;

    /// Raised when the body lands.
    Engine::Event<const FindGroundResult&> FoundGround;

    virtual Engine::Component& AsComponent() = 0;
    virtual Engine::CapsuleCollider& Collider() const = 0;

    // Motion

    virtual Vector3 Velocity() const = 0;
    virtual void SetVelocity(const Vector3& velocity) = 0;
    /// A velocity that counts for the next move only.
    virtual void AddOneUpdateForce(const Vector3& force) = 0;
    /// Changes the velocity for good, in the next move.
    virtual void AddForce(const Vector3& force, Engine::ForceMode mode = Engine::ForceMode::Force) = 0;
    /// Neither mover is bound to a plane.
    Vector3 ConstrainVectorToPlane(const Vector3& vector) const { return vector; }

    // Pose

    virtual void SetPosition(const Vector3& position, bool updateGround = false) = 0;
    virtual Quaternion Rotation() const = 0;
    virtual void SetRotation(const Quaternion& rotation) = 0;
    virtual void RotateTowards(const Vector3& worldDirection, float maxDegreesDelta, bool updateYawOnly = true) = 0;
    /// Stands the body upright, keeping its heading.
    virtual void AdjustToGround() = 0;

    // Ground

    virtual bool IsOnGround() const = 0;
    virtual bool IsOnWalkableGround() const = 0;
    virtual bool ConstrainToGround() const = 0;
    virtual void SetConstrainToGround(bool constrain) = 0;
    /// Lets the body leave the ground for a while, as a jump needs.
    virtual void PauseGroundConstraint(float seconds) = 0;
    virtual FindGroundResult FindGround(float maxDistance) const = 0;
    virtual FindGroundResult FindGround(const Vector3& position, float maxDistance) const = 0;
    virtual float StepOffset() const = 0;
    virtual void SetStepOffset(float offset) = 0;
    /// Rides this body whatever the ground is; null goes back to riding the ground.
    virtual void SetPlatform(Engine::Rigidbody* platform) = 0;

    // Shape and collisions

    virtual float Height() const = 0;
    virtual void SetHeight(float height) = 0;
    virtual void SetDimensions(float radius, float height, float heightOffset) = 0;
    virtual Engine::LayerMask CollisionLayers() const = 0;
    virtual void SetCollisionLayers(Engine::LayerMask layers) = 0;
    virtual bool CollisionsResponse() const = 0;
    virtual void SetCollisionsResponse(bool respond) = 0;
    virtual void IgnoreCollision(Engine::Collider& collider, bool ignore = true) = 0;
    virtual void IgnoreCollision(Engine::Rigidbody& body, bool ignore = true) = 0;
    /// Whether something would be in the way of a body of that height.
    virtual bool CheckHeight(float testHeight, float testOffset) const = 0;
    /// Whether the body would hit something on that path.
    virtual bool CapsuleCast(const Vector3& position, const Vector3& direction, float distance,
                             const ColliderFilter& filter = {}) const = 0;

protected:
    ~ICharacterMovement() = default;
};

} // namespace Drovik::Players
