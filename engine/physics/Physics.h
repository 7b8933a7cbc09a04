#pragma once

#include "engine/physics/Collider.h"

#include <functional>
#include <optional>
#include <variant>

namespace Drovik::Engine {

struct Sphere {
    Vector3 Center;
    float Radius = 0;
};

struct Capsule {
    Vector3 Bottom; ///< the centres of its two ends
    Vector3 Top;
    float Radius = 0;
};

struct Box {
    Vector3 Center;
    Vector3 HalfSize;
    Quaternion Rotation;
};

using Volume = std::variant<Sphere, Capsule, Box>;

struct RaycastHit {
    Vector3 Point;
    /// The way the collider pushes back. Where a volume meets an edge, this lies between the faces' normals.
    Vector3 Normal;
    /// The normal of the face that was hit; at an edge, of the face that is turned most against the cast.
    Vector3 FaceNormal;
    float Distance = 0;
    Ref<Engine::Collider> Collider;

    /// Null for a static collider. Main thread only.
    Rigidbody* Body() const { return Collider ? Collider->AttachedBody() : nullptr; }
};

enum class Triggers { Hit, Ignore };

struct QueryFilter {
    LayerMask Layers = AllLayers;
    Engine::Triggers Triggers = Triggers::Hit;
    /// Colliders for which this holds are left out. It must not change the scene.
    std::function<bool(const Collider&)> Skip;
};

/// One ray of a batch. It never hits triggers.
struct RayCommand {
    Vector3 Origin;
    Vector3 Direction;
    float MaxDistance = 0;
    LayerMask Layers = AllLayers;
};

/// The shortest move that parts two shapes.
struct Penetration {
    Vector3 Direction;
    float Depth = 0;
};

/// Queries, good to a millimetre. They see every change at once, and bodies at their simulated poses. A direction
/// needn't be of unit length; a query without a direction, or with a value that isn't finite, finds nothing, but a
/// distance may be infinite. Casts pass through the backs of triangles. Main thread only.
namespace Physics {

inline const Vector3 Gravity{0, -9.81f, 0};

/// Whether colliders on the two layers touch and trigger each other; at first all do. Set it before there are any.
void SetLayersCollide(int a, int b, bool collide);
/// Makes two colliders pass through each other.
void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);

/// The nearest hit. Shapes that the ray starts in are left out.
std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Math::Infinity,
                                  const QueryFilter& filter = {});
/// One hit a collider, nearest first.
std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = Math::Infinity,
                                   const QueryFilter& filter = {});
/// Casts the rays on the workers and returns when all are done. A miss leaves a hit at distance 0 without a collider.
void RaycastBatch(std::span<const RayCommand> rays, std::span<RaycastHit> hits);

/// The nearest hit of a moving volume. Shapes and triangles that it starts in are left out.
std::optional<RaycastHit> Cast(const Volume& volume, const Vector3& direction, float maxDistance,
                               const QueryFilter& filter = {});
/// The nearest hits that fit into `buffer`, one a collider, nearest first. A collider that the volume starts in is
/// reported at distance 0, with no point and a normal against the cast.
std::span<RaycastHit> CastAll(const Volume& volume, const Vector3& direction, float maxDistance,
                              std::span<RaycastHit> buffer, const QueryFilter& filter = {});

/// The colliders that the volume overlaps, as many as fit into `buffer`.
std::span<Collider*> Overlap(const Volume& volume, std::span<Collider*> buffer, const QueryFilter& filter = {});
bool OverlapsAny(const Volume& volume, const QueryFilter& filter = {});

/// How a capsule would have to move to get out of a collider; nothing if it is clear of it.
std::optional<Penetration> ComputePenetration(const Capsule& capsule, const Collider& collider);

} // namespace Physics
} // namespace Drovik::Engine
