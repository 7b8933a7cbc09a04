#pragma once

#include "engine/physics/geometry/Bullet.h"
#include "engine/physics/world/ColliderProxy.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <bit>

namespace Drovik::Engine {

/// The layers that a query wants of each kind of collider.
struct Selection {
    enum Kind { StaticSolid, StaticTrigger, BodySolid, BodyTrigger, KindCount };

    static Selection Of(const QueryFilter& filter) {
        const LayerMask triggers = filter.Triggers == Triggers::Hit ? filter.Layers : 0;
        return {{filter.Layers, triggers, filter.Layers, triggers}};
    }

    std::array<LayerMask, KindCount> Layers{};
};

/// Finds colliders by place. Each layer and kind has a tree of its own that is only brought up to date when a query
/// selects it: hit boxes cost nothing while the rays are after the ground. The searches only read.
class ColliderIndex {
public:
    void Add(ColliderProxy& proxy);
    void Remove(ColliderProxy& proxy);
    void NoteMoved(ColliderProxy& proxy) { m_Buckets[proxy.Bucket].Stale.Add(proxy.Stale); }

    void Refresh(const Selection& selection);
    void Refresh(ColliderProxy& proxy);

    /// Visits the colliders whose bounds may touch `box`.
    void ForEachIn(const Bounds& box, const Selection& selection, auto visit) const {
        if (box.IsEmpty())
            return;
        const btDbvtVolume volume = btDbvtVolume::FromMM(ToBullet(box.Min), ToBullet(box.Max));
        Search(selection, [&](const btDbvtVolume& node) { return Intersect(node, volume); }, visit);
    }

    /// The same for a moving box. A visit may shorten the sweep.
    void ForEachAlong(const Bounds& box, const Sweep& sweep, const Selection& selection, auto visit) const {
        if (!sweep.IsValid() || !Math::IsFinite(box.Size()))
            return;
        constexpr double Tiny = 1e-20; // keeps zero times infinity out of the test
        const Vector3 pace = 1. / glm::mix(sweep.Direction, Point(Tiny), glm::equal(sweep.Direction, Point()));
        const auto isOnPath = [&](const btDbvtVolume& node) {
            const Vector3 toMin = (FromBullet(node.Mins()) - box.Max) * pace;
            const Vector3 toMax = (FromBullet(node.Maxs()) - box.Min) * pace;
            const Vector3 enter = glm::min(toMin, toMax), leave = glm::max(toMin, toMax);
            return std::max({enter.x, enter.y, enter.z, 0.f}) <=
                   std::min({leave.x, leave.y, leave.z, static_cast<float>(sweep.Distance)});
        };
        Search(selection, isOnPath, visit);
    }

private:
    struct Bucket {
        btDbvt Tree;
        Worklist<ColliderProxy> Stale;
        int Count = 0;
    };

    void ForEachBucket(const Selection& selection, auto visit) const {
        for (int kind = 0; kind < Selection::KindCount; ++kind) {
            for (LayerMask layers = selection.Layers[kind] & m_InUse.Layers[kind]; layers; layers &= layers - 1)
                visit(kind * LayerCount + std::countr_zero(layers));
        }
    }

    void Search(const Selection& selection, const auto& touches, auto& visit) const {
        ForEachBucket(selection, [&](int bucket) { Descend(m_Buckets[bucket].Tree.m_root, touches, visit); });
    }

    static void Descend(const btDbvtNode* node, const auto& touches, auto& visit) {
        for (; node && touches(node->volume); node = node->childs[1]) {
            if (node->isleaf())
                return visit(*static_cast<ColliderProxy*>(node->data));
            Descend(node->childs[0], touches, visit);
        }
    }

    std::array<Bucket, Selection::KindCount * LayerCount> m_Buckets;
    Selection m_InUse;
};

} // namespace Drovik::Engine
