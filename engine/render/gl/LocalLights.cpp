/*
 * Picks the point and spot lights that matter for one picture and answers which of them reach a
 * box. Gathering bounds each light by a sphere, keeps those in view and sorts them by distance
 * from the eye. The bits of a set are places in that list, so a set holds only until the next
 * gathering.
 */
#include "engine/render/gl/LocalLights.h"

#include "engine/render/Light.h"
#include "engine/render/Stage.h"
#include "engine/scene/SceneObject.h"

#include <bit>

namespace Drovik::Engine {
namespace {

constexpr size_t MaxLights = std::numeric_limits<LocalLights::Set>::digits;
constexpr int FewLights = 3;
/// The part of a spot's cone that is fully lit.
constexpr float InnerCone = 0.6f;

} // namespace

void LocalLights::Gather(const Viewer& viewer) {
    const Frustum view = viewer.ViewFrustum();
    m_Lights.clear();
    for (const Light* light : Stage::Current().Lights) {
        if (light->Kind == LightKind::Directional || light->Range <= 0 || light->Intensity <= 0)
            continue;
        const Vector3 position = light->Object().Position();
        Entry entry{position,
                    light->Range,
                    Math::Distance(position, viewer.Eye),
                    {.Offset = position - viewer.Eye,
                     .InverseSqrRange = 1 / (light->Range * light->Range),
                     .Color = ToLinear(light->Tint) * light->Intensity}};
        if (light->Kind == LightKind::Spot) {
            const Vector3 axis = light->Object().Forward();
            const float halfAngle = Math::Clamp(light->SpotAngle, 1, 179) / 2 * Math::Deg2Rad;
            const float edge = std::cos(halfAngle);
            // With the offset below, the cosine of the angle to the axis maps to 0 at the rim and
            // 1 at the inner cone. A spot of 60 degrees has 1 / (cos 18 - cos 30) = 11.8.
            const float scale = 1 / (std::cos(halfAngle * InnerCone) - edge);
            entry.Uniforms.ConeAxis = {axis * scale, 0};
            entry.Uniforms.ConeOffset = -edge * scale;
            if (edge > 0.5f) { // the sphere through the cone's tip and rim is the smaller one
                // For 60 degrees and a range of 10 this is 10 / (2 * 0.866) = 5.8.
                entry.Radius = light->Range / (2 * edge);
                entry.Center += axis * entry.Radius;
            }
        }
        if (view.Touches(entry.Center, entry.Radius))
            m_Lights.push_back(entry);
    }
    // Sorted before the cut, so that the farthest lights are the ones to go.
    std::ranges::sort(m_Lights, {}, &Entry::Distance);
    m_Lights.resize(std::min(m_Lights.size(), MaxLights));
}

LocalLights::Set LocalLights::Reaching(const Bounds& bounds) const {
    Set set = 0;
    // Where more than eight reach the box, those nearest to the eye win, not those nearest to the
    // box.
    for (size_t i = 0, found = 0; i < m_Lights.size() && found < MaxPerSurface; ++i) {
        const Entry& light = m_Lights[i];
        if (Math::SqrLength(bounds.ClosestPoint(light.Center) - light.Center) < light.Radius * light.Radius) {
            set |= Set{1} << i;
            ++found;
        }
    }
    return set;
}

int LocalLights::SlotsFor(Set set) {
    // Two lights get 3 slots, four get 8.
    return set == 0 ? 0 : std::popcount(set) <= FewLights ? FewLights : MaxPerSurface;
}

std::array<LightUniforms, LocalLights::MaxPerSurface> LocalLights::UniformsOf(Set set) const {
    std::array<LightUniforms, MaxPerSurface> uniforms;
    // Each step clears the lowest bit: 0b101 puts lights 0 and 2 into slots 0 and 1.
    for (size_t slot = 0; set != 0; set &= set - 1)
        uniforms[slot++] = m_Lights[std::countr_zero(set)].Uniforms;
    return uniforms;
}

} // namespace Drovik::Engine
