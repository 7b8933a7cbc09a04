/*
 * Turns a camera's settings, place and size into a projection and a frustum, and picks the
 * renderers to draw with them. Matrix and level of detail both rest on the tangent of half the
 * field of view. The eye's position stays out of the matrix and enters where the frustum is made.
 */
#include "engine/render/Viewer.h"

#include "engine/render/LodGroup.h"
#include "engine/render/Stage.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Drovik::Engine {

Vector2 Viewer::Spread() const {
    const float vertical = std::tan(Math::Clamp(Settings.FieldOfView, 0.01f, 179) * Math::Deg2Rad / 2);
    return {vertical * static_cast<float>(Size.x) / static_cast<float>(Size.y), vertical};
}

Matrix4 Viewer::OffsetToClip() const {
    // Negating the corner's y swaps bottom and top, which turns the picture upside down.
    const Vector2 corner = Spread() * Vector2(1, TopRowFirst ? -1 : 1) * Settings.NearClip;
    return glm::frustumLH_NO(-corner.x, corner.x, -corner.y, corner.y, Settings.NearClip, Settings.FarClip) *
           glm::mat4_cast(Math::Inverse(Rotation));
}

Frustum Viewer::ViewFrustum() const {
    return Frustum(glm::translate(OffsetToClip(), -Eye));
}

void Viewer::FindVisible(const Frustum& space, std::vector<MeshRenderer*>& visible) const {
    const Stage& stage = Stage::Current();
    // A field of 60 degrees and a bias of 1 give 1 / (2 * 0.577) = 0.87.
    const float zoom = stage.Settings.LodBias / (2 * Spread().y);
    visible.clear();
    if (Settings.CullingMask == 0)
        return; // a camera for the sky alone, such as that of its cube map
    for (MeshRenderer* renderer : stage.Renderers) {
        // The mask first: it is the cheapest test, and it spares the bounds of whatever it leaves out.
        const int layer = renderer->Object().Layer();
        if (!(Settings.CullingMask & MaskOf(layer)))
            continue;
        const Bounds& bounds = renderer->WorldBounds();
        const float limit = Settings.LayerCullDistances[layer];
        // With the eye inside the bounds the closest point is the eye itself, so no limit drops
        // them; a limit of 0 means none.
        if (bounds.IsEmpty() || !space.Touches(bounds) ||
            (limit > 0 && Math::SqrLength(bounds.ClosestPoint(Eye) - Eye) > limit * limit))
            continue;
        const LodGroup* group = renderer->m_LodGroup.Get();
        // Bit n stands for level n: 0b101 draws at levels 0 and 2.
        if (!group || !group->IsActive() || (renderer->m_LodLevels >> group->LevelFor(Eye, zoom) & 1))
            visible.push_back(renderer);
    }
}

} // namespace Drovik::Engine
