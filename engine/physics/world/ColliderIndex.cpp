#include "engine/physics/world/ColliderIndex.h"

namespace Drovik::Engine {
namespace {

constexpr float Rounding = 0.002f; ///< metres by which float bounds may be off, far from the origin
constexpr float Leeway = 0.3f;     ///< metres that a collider may move before its tree has to change

} // namespace

void ColliderIndex::Add(ColliderProxy& proxy) {
    const int kind = (proxy.Body ? Selection::BodySolid : Selection::StaticSolid) + proxy.IsTrigger;
    proxy.Bucket = kind * LayerCount + proxy.Layer;
    ++m_Buckets[proxy.Bucket].Count;
    m_InUse.Layers[kind] |= MaskOf(proxy.Layer);
    NoteMoved(proxy);
}

void ColliderIndex::Remove(ColliderProxy& proxy) {
    Bucket& bucket = m_Buckets[proxy.Bucket];
    if (proxy.Leaf)
        bucket.Tree.remove(std::exchange(proxy.Leaf, nullptr));
    if (--bucket.Count == 0)
        m_InUse.Layers[proxy.Bucket / LayerCount] &= ~MaskOf(proxy.Layer);
    proxy.Stale.Unlink();
    proxy.Bucket = ColliderProxy::NoBucket;
}

void ColliderIndex::Refresh(const Selection& selection) {
    ForEachBucket(selection, [this](int bucket) {
        m_Buckets[bucket].Stale.Drain([this](ColliderProxy& proxy) { Refresh(proxy); });
    });
}

void ColliderIndex::Refresh(ColliderProxy& proxy) {
    proxy.Place();
    proxy.Stale.Unlink();
    btDbvt& tree = m_Buckets[proxy.Bucket].Tree;
    if (proxy.Box.IsEmpty()) {
        if (proxy.Leaf)
            tree.remove(std::exchange(proxy.Leaf, nullptr));
        return;
    }
    auto volume = btDbvtVolume::FromMM(ToBullet(proxy.Box.Min - Rounding), ToBullet(proxy.Box.Max + Rounding));
    if (proxy.Leaf) {
        tree.update(proxy.Leaf, volume, Leeway);
    } else {
        proxy.Leaf = tree.insert(volume, &proxy);
        tree.optimizeIncremental(1); // a city arrives street by street, which would grow a lopsided tree
    }
}

} // namespace Drovik::Engine
