/*
 * Ties renderers to levels of detail and picks the level for a viewpoint. `SetLevels` writes the
 * group and a bit mask into each renderer, `Measure` derives the group's size from their meshes,
 * and `LevelFor` compares that size with each level's threshold.
 */
#include "engine/render/LodGroup.h"

namespace Drovik::Engine {
namespace {

// Signs are dropped because a mirrored object has a negative scale.
float Longest(const Vector3& sides) {
    return std::max({std::abs(sides.x), std::abs(sides.y), std::abs(sides.z)});
}

} // namespace

template <class Visit>
void LodGroup::ForEachRenderer(Visit visit) const {
    for (size_t level = 0; level < m_Levels.size(); ++level) {
        for (const Ref<MeshRenderer>& renderer : m_Levels[level].Renderers) {
            if (renderer)
                visit(*renderer, level);
        }
    }
}

void LodGroup::SetLevels(std::vector<Level> levels) {
    if (levels.size() > MaxLevels)
        throw Error("A group can't have {} levels of detail", levels.size());
    // The old renderers are released before the new ones are marked, so one that is in both lists
    // keeps its new mask.
    ForEachRenderer([](MeshRenderer& renderer, size_t) {
        renderer.m_LodGroup = nullptr;
        renderer.m_LodLevels = 0;
    });
    m_Levels = std::move(levels);
    ForEachRenderer([this](MeshRenderer& renderer, size_t level) {
        renderer.m_LodGroup = this;
        // A renderer may serve several levels: in levels 0 and 2 its mask is 1 | 4 = 5.
        renderer.m_LodLevels |= 1u << level;
    });
}

void LodGroup::Measure() {
    const Matrix4 fromWorld = glm::inverse(Object().LocalToWorld());
    Bounds bounds;
    ForEachRenderer([&](MeshRenderer& renderer, size_t) {
        if (const auto& mesh = renderer.SharedMesh())
            bounds.Encapsulate(mesh->LocalBounds().Transformed(fromWorld * renderer.Object().LocalToWorld()));
    });
    // Otherwise the last `Center` and `Size` stay.
    if (Math::IsFinite(bounds.Size())) {
        Center = bounds.Center();
        Size = Longest(bounds.Size());
    }
}

size_t LodGroup::LevelFor(const Vector3& eye, float zoom) const {
    const float distance = Math::Distance(eye, Object().TransformPoint(Center));
    const float heightAtOneMetre = Size * Longest(Object().Scale()) * zoom;
    // Multiplying by the distance avoids dividing by 0 at the centre. With a size of 2, scale and
    // zoom of 1 and heights of 0.5 and 0.1, at 10 metres 2 < 5 but 2 >= 1, so level 1 shows. The
    // first match wins, so the heights must descend.
    const auto shows = [&](const Level& level) { return heightAtOneMetre >= level.ScreenHeight * distance; };
    return std::ranges::find_if(m_Levels, shows) - m_Levels.begin();
}

} // namespace Drovik::Engine
