/*
 * Answers ray, sweep and overlap queries, and switches collisions off between layers or pairs of
 * colliders. A query turns its filter into a `Selection`, asks the physics world for an index that
 * serves it, walks the candidates that the index offers and runs the exact geometry test on them.
 * `RaycastBatch` fetches its index before it starts the jobs, which then share it and only read.
 */
#include "engine/physics/Physics.h"

#include "engine/async/Jobs.h"
#include "engine/base/Numbers.h"
#include "engine/physics/geometry/ShapeQueries.h"
#include "engine/physics/world/PhysicsWorld.h"

#include <numeric>

namespace Drovik::Engine::Physics {
namespace {

using Geometry::StartInside;

constexpr size_t RaysPerJob = 64;
constexpr size_t RaysWorthSorting = 256; ///< from here on, taking the rays in order of place pays for itself
constexpr float SortingCell = 4;         ///< metres
// 22 bits hold indices up to 4,194,303 and leave 42 for the place, so 21 for each axis.
constexpr int IndexBits = 22;            ///< of a sorting key, which gives the rest to the cells on either axis
constexpr uint64_t IndexMask = (uint64_t{1} << IndexBits) - 1;
constexpr uint32_t CellMask = (1u << (64 - IndexBits) / 2) - 1;

/// Puts a zero between each two bits.
uint64_t Interleaved(uint32_t bits) {
    // Each step splits the groups of bits in half and moves the upper halves up, from 16 bits down
    // to single ones. 0b11 passes the first four steps unchanged and leaves the last as 0b101.
    uint64_t spread = bits;
    spread = (spread | spread << 16) & 0x0000FFFF0000FFFFull;
    spread = (spread | spread << 8) & 0x00FF00FF00FF00FFull;
    spread = (spread | spread << 4) & 0x0F0F0F0F0F0F0F0Full;
    spread = (spread | spread << 2) & 0x3333333333333333ull;
    return (spread | spread << 1) & 0x5555555555555555ull;
}

/// Rays whose keys are close start close together across the ground, so in that order each finds the branches of
/// the trees that the one before left in the cache. The key leaves room for the ray's index below it, so that the sort
/// compares plain numbers; cells farther apart than that many wrap round, which only spoils the order a little.
uint64_t PlaceKey(const Vector3& origin) {
    // The mask keeps the low 21 bits, so a negative cell wraps to the top of the range.
    const auto cell = [](float coordinate) {
        return static_cast<uint32_t>(FloorTo<int32_t>(coordinate / SortingCell)) & CellMask;
    };
    // The bits of x and z alternate, so that nearness on both axes counts. For x = 9 and z = 5 the
    // cells are 2 and 1, which spread to 0b100 and 0b1; the second moves up one, and together they
    // make 0b110 above the index.
    return (Interleaved(cell(origin.x)) | Interleaved(cell(origin.z)) << 1) << IndexBits;
}

/// The indices of the rays in the order to cast them.
std::vector<uint32_t> CastingOrder(std::span<const RayCommand> rays) {
    std::vector<uint32_t> order(rays.size());
    std::iota(order.begin(), order.end(), 0);
    // Indices of a larger batch could run into the bits of the cells, so it keeps the order it was
    // given, as a small one does.
    if (rays.size() < RaysWorthSorting || rays.size() > IndexMask)
        return order;
    std::vector<uint64_t> keyed(rays.size());
    for (uint32_t i = 0; i < rays.size(); ++i)
        keyed[i] = PlaceKey(rays[i].Origin) | i;
    // The index in the low bits makes every key different, so rays of one cell stay in their given
    // order.
    std::ranges::sort(keyed);
    std::ranges::transform(keyed, order.begin(), [](uint64_t key) { return static_cast<uint32_t>(key & IndexMask); });
    return order;
}

// A sphere becomes a capsule whose ends coincide. A box becomes the unit cube scaled by its full
// size, so a half size of 1.5 gives a scale of 3.
Shape ShapeOf(const Volume& volume) {
    if (const auto* sphere = std::get_if<Sphere>(&volume))
        return Shape::Rounded(sphere->Center, sphere->Center, sphere->Radius);
    if (const auto* capsule = std::get_if<Capsule>(&volume))
        return Shape::Rounded(capsule->Bottom, capsule->Top, capsule->Radius);
    const Box& box = std::get<Box>(volume);
    return Shape::Place({.Mesh = CollisionMesh::UnitCube(), .Scale = box.HalfSize * 2.f}, {box.Center, box.Rotation});
}

bool Skips(const QueryFilter& filter, const ColliderProxy& proxy) {
    return filter.Skip && filter.Skip(proxy.Owner);
}

/// Only reads, so workers may call it on an index that is up to date.
std::optional<RaycastHit> NearestOnRay(const ColliderIndex& index, const Vector3& origin, Sweep sweep,
                                       const QueryFilter& filter) {
    std::optional<RaycastHit> nearest;
    index.ForEachAlong({origin, origin}, sweep, Selection::Of(filter), [&](const ColliderProxy& proxy) {
        if (Skips(filter, proxy))
            return;
        if (const auto hit = Geometry::Raycast(origin, sweep, proxy.Placed)) {
            // Shortening the sweep limits the tests that follow to nearer hits, which is why
            // `nearest` is overwritten without a comparison. The sweep is a copy, so the caller's
            // keeps its length.
            sweep.Distance = hit->Distance;
            nearest = proxy.Report(*hit);
        }
    });
    return nearest;
}

} // namespace

void SetLayersCollide(int a, int b, bool collide) {
    auto& matrix = PhysicsWorld::Get().LayerMatrix;
    // Both rows change, which keeps the matrix symmetric: a reader such as `Rigidbody::SweepTest`
    // looks only at the row of its own collider's layer.
    for (const auto [layer, other] : {std::pair(a, b), std::pair(b, a)})
        matrix.at(layer) = collide ? matrix.at(layer) | MaskOf(other) : matrix.at(layer) & ~MaskOf(other);
}

void IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // Each collider lists the other, so the pair is found from either side.
    for (const auto [collider, other] : {std::pair(&a, &b), std::pair(&b, &a)}) {
        auto& ignored = collider->Proxy().Ignored;
        // Removing the old entry first keeps a repeated call from listing the other twice, and is
        // all that is needed to end the ignoring. Entries whose collider is gone are cleared on
        // the way.
        std::erase_if(ignored, [&](const Ref<Collider>& entry) { return !entry || entry.Get() == other; });
        if (ignore)
            ignored.emplace_back(other);
        if (Rigidbody* body = collider->AttachedBody()) {
            body->State().NoteReshaped(); // which drops the contacts that the two have
            // A body asleep on the other collider has to wake before it can fall through it.
            body->WakeUp();
        }
    }
}

std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                  const QueryFilter& filter) {
    const ColliderIndex& index = PhysicsWorld::Get().IndexFor(Selection::Of(filter));
    return NearestOnRay(index, origin, Sweep(direction, maxDistance), filter);
}

std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                   const QueryFilter& filter) {
    const Selection selection = Selection::Of(filter);
    const Sweep sweep(direction, maxDistance);
    std::vector<RaycastHit> hits;
    PhysicsWorld::Get().IndexFor(selection).ForEachAlong({origin, origin}, sweep, selection, [&](const auto& proxy) {
        // The filter's callback runs last, and only for colliders that the ray really hits. The
        // sweep keeps its full length here, since farther hits count too.
        if (const auto hit = Geometry::Raycast(origin, sweep, proxy.Placed); hit && !Skips(filter, proxy))
            hits.push_back(proxy.Report(*hit));
    });
    std::ranges::sort(hits, {}, &RaycastHit::Distance);
    return hits;
}

void RaycastBatch(std::span<const RayCommand> rays, std::span<RaycastHit> hits) {
    // `hits[i]` answers `rays[i]`, so the two must be of the same length.
    if (hits.size() != rays.size())
        throw Error("{} rays can't have {} hits", rays.size(), hits.size());
    LayerMask layers = 0;
    // One index has to serve the whole batch, so it is asked for with the layers of all rays
    // together: masks 1 and 4 give 5. Each ray still selects by its own mask when it is cast.
    for (const RayCommand& ray : rays)
        layers |= ray.Layers;
    const ColliderIndex& index = PhysicsWorld::Get().IndexFor(Selection::Of({layers, Triggers::Ignore}));

    const std::vector<uint32_t> order = CastingOrder(rays);
    Jobs::ParallelFor(rays.size(), RaysPerJob, [&](size_t begin, size_t end) {
        // A job takes a stretch of the casting order, not of the rays. Each index occurs once in
        // that order, so no two jobs write the same hit and no lock is needed, and the results
        // land in the order of `rays` however they were cast.
        for (const uint32_t i : std::span(order).subspan(begin, end - begin)) {
            const RayCommand& ray = rays[i];
            const Sweep sweep(ray.Direction, ray.MaxDistance);
            hits[i] = NearestOnRay(index, ray.Origin, sweep, {ray.Layers, Triggers::Ignore}).value_or(RaycastHit{});
        }
    });
}

std::optional<RaycastHit> Cast(const Volume& volume, const Vector3& direction, float maxDistance,
                               const QueryFilter& filter) {
    return PhysicsWorld::Get().Cast(ShapeOf(volume), Sweep(direction, maxDistance), filter);
}

std::span<RaycastHit> CastAll(const Volume& volume, const Vector3& direction, float maxDistance,
                              std::span<RaycastHit> buffer, const QueryFilter& filter) {
    const Selection selection = Selection::Of(filter);
    const Shape shape = ShapeOf(volume);
    const Sweep sweep(direction, maxDistance);
    size_t count = 0;
    PhysicsWorld::Get().IndexFor(selection).ForEachAlong(shape.Box(), sweep, selection, [&](const auto& proxy) {
        if (Skips(filter, proxy))
            return;
        const auto hit = Geometry::Cast(shape, sweep, proxy.Placed, StartInside::Report);
        if (!hit)
            return;
        // Sink the hit into the sorted buffer; the farthest falls off a full one.
        RaycastHit carried = proxy.Report(*hit);
        // With 1 and 4 in a buffer of two, a hit at 3 passes the 1 and changes places with the 4,
        // which then finds no room and is dropped. Equal distances don't swap, so the earlier find
        // stays in front.
        for (RaycastHit& kept : buffer.first(count)) {
            if (carried.Distance < kept.Distance)
                std::swap(carried, kept);
        }
        if (count < buffer.size())
            buffer[count++] = carried;
    });
    return buffer.first(count);
}

std::span<Collider*> Overlap(const Volume& volume, std::span<Collider*> buffer, const QueryFilter& filter) {
    const Selection selection = Selection::Of(filter);
    const Shape shape = ShapeOf(volume);
    size_t count = 0;
    PhysicsWorld::Get().IndexFor(selection).ForEachIn(shape.Box(), selection, [&](const ColliderProxy& proxy) {
        // The count is tested first, so that once the buffer is full the remaining candidates cost
        // neither a callback nor a geometry test.
        if (count < buffer.size() && !Skips(filter, proxy) && Geometry::Overlap(shape, proxy.Placed))
            buffer[count++] = &proxy.Owner;
    });
    return buffer.first(count);
}

bool OverlapsAny(const Volume& volume, const QueryFilter& filter) {
    // Room for one is enough to answer the question, and spares the exact tests after the first
    // find.
    std::array<Collider*, 1> first{};
    return !Overlap(volume, first, filter).empty();
}

std::optional<Penetration> ComputePenetration(const Capsule& capsule, const Collider& collider) {
    const Shape shape = ShapeOf(capsule);
    // The bounds are compared first, as that is far cheaper than working out the push.
    if (!collider.WorldBounds().Intersects(shape.Box()))
        return std::nullopt;
    const Point push = Geometry::PushOut(shape, collider.Proxy().Placed);
    const double depth = glm::length(push);
    // Shapes that are clear of each other give no push, and returning here avoids dividing by
    // zero. The negated test also catches a NaN.
    if (!(depth > 0))
        return std::nullopt;
    return Penetration{push / depth, static_cast<float>(depth)};
}

} // namespace Drovik::Engine::Physics
