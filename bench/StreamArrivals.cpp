/*
 * Records how far from a runner each map object's collision and models were when first found
 * loaded, and judges how many came too late. The constructor notes every object's reach and what
 * is already there, Look catches new arrivals after each frame, and Judge compares the distances
 * with the reach once the end of the run is known. The static checks keep no record and ask the
 * stream directly what is lacking around a point.
 */
#include "bench/StreamArrivals.h"

#include "game/core/Settings.h"
#include "game/data/definitions/Definitions.h"
#include "game/world/stream/WorldCell.h"
#include "game/world/stream/WorldStream.h"

namespace Drovik::Bench {
namespace {

constexpr float LookReach = 600; ///< metres around the runner whose cells are looked at, beyond every reach
/// The stream measures only the items of a sphere of whole cells around a target, which leaves out cells whose
/// corners come a cell nearer than its radius: so a collision distance counts up to this many metres only.
constexpr float CoveredReach = WorldStream::DefaultCollisionDistance - WorldCell::Size;

bool IsLoaded(const WorldItem& item, int part) {
    return item.GetPartData(part).LoadingStatus == WorldItemLoadingStatus::Completed;
}

// The projection is held to the segment's ends: from x = 0 to 10, a point at x = 15 gives t = 1.5,
// held to 1, and so 5 metres. A segment of no length gives the distance to its start.
float DistanceToSegment(const Vector3& point, const Vector3& from, const Vector3& to) {
    const Vector3 along = to - from;
    const float length2 = Math::Dot(along, along);
    const float t = length2 > 0 ? std::clamp(Math::Dot(point - from, along) / length2, 0.f, 1.f) : 0.f;
    return Math::Distance(point, from + along * t);
}

// Goes by whole cells without measuring the items, so visitors must check distances themselves.
template <class Visit>
void ForEachItemNear(const Vector3& position, Visit visit) {
    for (const auto& cell : WorldStream::Cells()->GetNearestCells(WorldStream::GetWorldCellID(position), LookReach)) {
        for (const auto& item : cell->Items)
            visit(*item);
    }
}

} // namespace

// A reach of 0 stands for a part that doesn't exist; Judge and ForEachLacking skip it, which also
// keeps Judge from dividing by zero.
float StreamArrivals::ReachOf(const WorldItem& item, int part) {
    if (part == WorldItem::CollisionPartIndex)
        return item.ModelInfo && item.ModelInfo->HasCollision
                   ? std::min(static_cast<float>(item.ModelInfo->CollisionDistance), CoveredReach)
                   : 0;
    // Beyond the camera's draw distance nothing shows, loaded or not.
    return std::min(item.DrawDistance, Settings::Options().DrawDistance);
}

StreamArrivals::StreamArrivals(const Vector3& start) : m_Start(start) {
    for (const auto& cell : WorldStream::Cells()->All()) {
        for (const auto& worldItem : cell->Items) {
            Item& item = m_Items[worldItem.get()];
            item.Position = worldItem->GetPosition();
            // Index 0 is collision and 1 the models throughout, so CollisionPartIndex has to stay
            // 0.
            for (int part : {0, 1}) {
                item.Reach[part] = ReachOf(*worldItem, part);
                item.AtStart[part] = IsLoaded(*worldItem, part);
            }
        }
    }
}

int StreamArrivals::Look(const Vector3& runner) {
    int arrived = 0;
    ForEachItemNear(runner, [&](const WorldItem& worldItem) {
        const auto found = m_Items.find(&worldItem);
        if (found == m_Items.end())
            return;
        Item& item = found->second;
        for (int part : {0, 1}) {
            // Only the first sighting is kept: a part that unloads and comes back keeps its first
            // distance.
            if (item.Arrival[part] < 0 && IsLoaded(worldItem, part)) {
                item.Arrival[part] = Math::Distance(item.Position, runner);
                ++arrived;
            }
        }
    });
    return arrived;
}

// With a reach of 100 m, a part counts if the run passes nearer than 80 m to it. Arriving at 90 m
// gives a ratio of 0.9 and is in time; arriving at 60 m is late.
StreamArrivals::Part StreamArrivals::Judge(const Vector3& end, int part) const {
    Part judged;
    for (const auto& [worldItem, item] : m_Items) {
        const float reach = item.Reach[part];
        if (reach <= 0 || item.AtStart[part] || DistanceToSegment(item.Position, m_Start, end) >= Margin * reach)
            continue;
        ++judged.Approached;
        // A part that never came still holds -1, which becomes 0 here: late, with a ratio of 0.
        const float arrival = std::max(item.Arrival[part], 0.f);
        judged.LeastRatio = std::min(judged.LeastRatio, arrival / reach);
        judged.LeastMetres = std::min(judged.LeastMetres, arrival);
        judged.Late += arrival < Margin * reach;
    }
    return judged;
}

template <class Visit>
void StreamArrivals::ForEachLacking(const Vector3& position, float fraction, Visit visit) {
    ForEachItemNear(position, [&](const WorldItem& item) {
        for (int part : {0, 1}) {
            const float reach = ReachOf(item, part);
            if (reach > 0 && Math::Distance(item.GetPosition(), position) < fraction * reach && !IsLoaded(item, part))
                visit(item, part);
        }
    });
}

bool StreamArrivals::IsAroundLoaded(const Vector3& position, float fraction) {
    bool loaded = true;
    ForEachLacking(position, fraction, [&](const WorldItem&, int) { loaded = false; });
    return loaded;
}

// A model that is still missing leaves the result true.
bool StreamArrivals::IsCollisionAround(const Vector3& position, float fraction) {
    bool loaded = true;
    ForEachLacking(position, fraction,
                   [&](const WorldItem&, int part) { loaded &= part != WorldItem::CollisionPartIndex; });
    return loaded;
}

std::string StreamArrivals::LackingAround(const Vector3& position, float fraction) {
    int lacking[2]{};
    const WorldItem* example[2]{};
    ForEachLacking(position, fraction, [&](const WorldItem& item, int part) {
        ++lacking[part];
        // Overwritten at each visit, so the text names the last one found of each sort.
        example[part] = &item;
    });
    std::string text = fmt::format(
        "around ({:.0f}, {:.0f}, {:.0f}) the collision of {} and the models of {} objects are still to come",
        position.x, position.y, position.z, lacking[0], lacking[1]);
    for (int part : {0, 1}) {
        if (const WorldItem* item = example[part])
            text += fmt::format("; {} {:.0f} m away is in state {}", part == 0 ? "a collision" : "a model",
                                Math::Distance(item->GetPosition(), position),
                                static_cast<int>(item->GetPartData(part).LoadingStatus));
    }
    return text;
}

} // namespace Drovik::Bench
