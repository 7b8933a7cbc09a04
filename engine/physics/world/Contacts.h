#pragma once

#include "engine/physics/world/ColliderProxy.h"

#include <map>

class btManifoldPoint;
struct btCollisionObjectWrapper;

namespace Drovik::Engine {

/// Steps in while Bullet makes contacts: picks the colliders that may touch, gives each contact its friction and
/// bounce, and tells the bodies of those that are new.
class ContactTracker {
public:
    ContactTracker();

    /// After a simulation.
    void Report();

private:
    struct Touch {
        Ref<Collider> A, B;
        Vector3 Point;
        Vector3 Normal;   ///< from B to A
        Vector3 Velocity; ///< B's less A's
        bool Lasts = true;
    };

    static bool OnContact(btManifoldPoint& contact, const btCollisionObjectWrapper* a, int, int,
                          const btCollisionObjectWrapper* b, int, int);

    std::map<PairKey, Touch> m_Touching;
    std::vector<Touch> m_New;
};

} // namespace Drovik::Engine
