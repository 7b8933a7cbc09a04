#pragma once

#include "engine/physics/Physics.h"
#include "engine/physics/geometry/ShapeQueries.h"
#include "engine/physics/world/Worklist.h"

class btCollisionObject;
class btCollisionShape;
struct btDbvtNode;

namespace Drovik::Engine {

struct TriggerEvents {
    Event<Collider&> Enter;
    Event<Collider&> Exit;

    bool HaveSubscribers() const { return Enter.HasSubscribers() || Exit.HasSubscribers(); }
};

/// A collider as the solver sees it.
struct SolidShape {
    SolidShape(ShapeForm form, ColliderProxy& proxy);
    SolidShape(SolidShape&&) noexcept;
    ~SolidShape();

    ShapeForm Form; ///< keeps the mesh alive
    std::unique_ptr<btCollisionShape> Native;
};

/// What the physics world keeps about one collider.
struct ColliderProxy {
    static constexpr int NoBucket = -1;

    explicit ColliderProxy(Collider& owner);
    ~ColliderProxy();

    bool IsFiled() const { return Bucket != NoBucket; }
    ShapeForm Describe() const { return Owner.Describe(Owner.Object().Scale()); }
    /// Brings `Placed` and `Box` up to date.
    void Place();
    RaycastHit Report(const Geometry::Hit& hit) const;

    Collider& Owner;
    const uint64_t Id; ///< in order of creation, which keeps the order of events the same from run to run
    std::vector<Ref<Collider>> Ignored;

    // As of when it was last filed.
    Rigidbody* Body = nullptr;
    int Layer = 0;
    bool IsTrigger = false;
    Worklist<ColliderProxy>::Link Unfiled{*this};

    // For queries.
    Shape Placed;
    Bounds Box;
    int Bucket = NoBucket;
    btDbvtNode* Leaf = nullptr;
    Worklist<ColliderProxy>::Link Stale{*this};

    // For the solver.
    ShapeForm Solved; ///< in its body's frame, or the world's if it is static
    std::optional<SolidShape> StaticShape;
    std::unique_ptr<btCollisionObject> StaticObject;
    Worklist<ColliderProxy>::Link Unsolved{*this};

    // For triggers.
    TriggerEvents Events;
    int OverlapCount = 0;
    Worklist<ColliderProxy>::Link Listening{*this};
    uint32_t SearchedIn = 0; ///< the last report in which it looked for overlaps around itself
};

/// Names two colliders, whichever comes first.
using PairKey = std::pair<uint64_t, uint64_t>;

inline PairKey KeyOf(const ColliderProxy& a, const ColliderProxy& b) {
    return std::minmax(a.Id, b.Id);
}

} // namespace Drovik::Engine
