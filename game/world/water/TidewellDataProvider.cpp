/*
 * Answers water queries by sampling the waves of the first active water object that holds the
 * point. Every query goes through GetWaterHeights, so a query for a single point also replaces the
 * normals of an earlier batch.
 */
#include "game/world/water/TidewellDataProvider.h"

#include "engine/scene/SceneLocal.h"
#include "game/world/water/Waves.h"

namespace Drovik::Tidewell {
namespace {

Engine::SceneLocal<TidewellDataProvider*> s_Instance;

} // namespace

TidewellDataProvider* TidewellDataProvider::Instance() {
    return *s_Instance;
}

void TidewellDataProvider::OnCreate() {
    *s_Instance = this;
}

void TidewellDataProvider::OnDestroy() {
    // A provider that another has since replaced must not clear its successor.
    if (*s_Instance == this)
        *s_Instance = nullptr;
}

void TidewellDataProvider::GetWaterHeights(std::span<const Vector3> points,
                                           std::vector<std::optional<float>>& heights) {
    // Destroyed water leaves null references, which the search below would follow.
    std::erase_if(ActiveWaterObjects, [](const auto& water) { return !water; });
    heights.assign(points.size(), std::nullopt);
    m_Normals.assign(points.size(), Vector3());
    for (size_t i = 0; i < points.size(); ++i) {
        const auto holds = [&](const auto& water) { return water->IsPointInside(points[i]); };
        if (const auto water = std::ranges::find_if(ActiveWaterObjects, holds); water != ActiveWaterObjects.end()) {
            // With a roll strength of 0 the normal doesn't lean, so it points straight up.
            const Buoyancy::WaveSample sample = Buoyancy::SampleWaves(points[i], **water, 0);
            heights[i] = sample.Height;
            m_Normals[i] = sample.Normal;
        }
    }
}

std::optional<float> TidewellDataProvider::GetWaterHeightSingle(const Vector3& point) {
    GetWaterHeights({&point, 1}, m_SingleHeight);
    return m_SingleHeight.front();
}

bool TidewellDataProvider::PointInWater(const Vector3& point) {
    const std::optional<float> height = GetWaterHeightSingle(point);
    // A point exactly at the surface counts as out of the water.
    return height && *height > point.y;
}

} // namespace Drovik::Tidewell
