// The half of `WorldItem` that runs on the stream's job.

#include "game/data/definitions/Definitions.h"
#include "game/world/stream/WorldCell.h"
#include "game/world/stream/WorldItem.h"

namespace Drovik {

using Usage = WorldItemPartData::Usage;

bool WorldItem::Update(const WorldStreamTarget& target, const StreamConditions& conditions) {
    // Uses the recorded position, because the main thread may move the item while the job runs.
    const float distance = Math::Distance(m_RecordedPosition, target.Position);
    const bool wantsCollision = ModelInfo && ModelInfo->HasCollision && distance < ModelInfo->CollisionDistance;
    // The smaller limit counts: with a draw distance of 300 and a stream distance of 200, a target
    // 250 m away wants no models.
    const bool wantsModels = target.IsLoadModels && distance < std::min(DrawDistance, conditions.Distance) &&
                             IsVisibleAt(conditions.TimeOfDay);

    // Kept in a variable so that both parts are always updated; a direct `||` could skip the
    // second call.
    const bool collisionChanged = SetPartUsage(CollisionPartIndex, target, wantsCollision, distance);
    return SetPartUsage(ModelsPartIndex, target, wantsModels, distance) || collisionChanged;
}

bool WorldItem::TargetRemove(const WorldStreamTarget& target) {
    const bool collisionChanged = SetPartUsage(CollisionPartIndex, target, false, 0);
    return SetPartUsage(ModelsPartIndex, target, false, 0) || collisionChanged;
}

// Clearing the usages also resets the wanted layers, so the later comparisons no longer tell
// whether anything differs from before. It therefore reports a change every time, and `ApplyUsage`
// leaves alone what is already right.
bool WorldItem::UpdateAll(const StreamConditions& conditions) {
    for (int part = 0; part < PartCount; ++part) {
        m_PartData[part].Targets.clear();
        UpdateWantedLayer(part);
    }
    if (m_Cell) {
        for (const WorldStreamTarget* target : m_Cell->References())
            Update(*target, conditions);
    }
    return true;
}

bool WorldItem::SetPartUsage(int part, const WorldStreamTarget& target, bool wanted, float distance) {
    std::vector<Usage>& usages = m_PartData[part].Targets;
    // Targets are matched by address, so each has at most one usage per part.
    const auto usage = std::ranges::find(usages, &target, &Usage::Target);
    if (usage == usages.end()) {
        if (!wanted)
            return false;
        usages.push_back({&target, distance});
    } else if (wanted) {
        usage->Distance = distance;
    } else {
        usages.erase(usage);
        usages.shrink_to_fit(); // or memory would grow with every street that is visited
    }
    // A new distance alone is no change: from 160 to 290 m the layer stays 1, and only at 300 m
    // does it become 2.
    return UpdateWantedLayer(part);
}

bool WorldItem::UpdateWantedLayer(int part) {
    WorldItemPartData& data = m_PartData[part];
    // The nearest target decides: with two at 140 and 320 m, the layer is 0.
    const int layer = data.Targets.empty()
                          ? WorldItemPartData::NoLayer
                          : FloorTo(std::ranges::min(data.Targets, {}, &Usage::Distance).Distance / WorldCell::Size);
    return std::exchange(data.WantedLayer, layer) != layer;
}

bool WorldItem::IsVisibleAt(float timeOfDay) const {
    if (!ModelInfo || ModelInfo->StartTime == ObjectDefinition::AnyHour)
        return true;
    const bool hasBegun = timeOfDay >= static_cast<float>(ModelInfo->StartTime);
    const bool lasts = timeOfDay <= static_cast<float>(ModelInfo->EndTime);
    // Hours from 20 to 6 run past midnight, so either test is enough: 23 and 3 are visible, 12 is
    // not. Equal hours make it visible all day.
    return ModelInfo->StartTime < ModelInfo->EndTime ? hasBegun && lasts : hasBegun || lasts;
}

} // namespace Drovik
