/*
 * Takes six planes out of a world-to-clip matrix once, then tests spheres and boxes against them
 * by signed distance.
 */
#pragma once

#include "engine/math/Bounds.h"

#include <array>

namespace Drovik::Engine {

/// The space that a projection shows. Near its edges the tests err on the side of yes.
class Frustum {
public:
    explicit Frustum(const Matrix4& worldToClip) {
        const Matrix4 rows = glm::transpose(worldToClip);
        for (int i = 0; i < 6; ++i) {
            // A point is inside while -w <= x, y, z <= w, so i = 0 gives w + x >= 0 and i = 1
            // gives w - x >= 0.
            const Vector4 plane = i % 2 ? rows[3] - rows[i / 2] : rows[3] + rows[i / 2];
            // Without unit normals, `Height` wouldn't be in world units and couldn't be compared
            // with a radius.
            m_Planes[i] = plane / Math::Length(Vector3(plane));
        }
    }

    bool Touches(const Vector3& center, float radius) const {
        return std::ranges::all_of(m_Planes, [&](const Vector4& plane) { return Height(plane, center) >= -radius; });
    }

    bool Touches(const Bounds& box) const {
        const Vector3 center = box.Center(), extents = box.Extents();
        return std::ranges::all_of(m_Planes, [&](const Vector4& plane) {
            // The right side is the box's reach along the normal: normal (0.6, 0.8, 0) and extents
            // (1, 2, 0) give 0.6 + 1.6 = 2.2.
            return Height(plane, center) >= -Math::Dot(glm::abs(Vector3(plane)), extents);
        });
    }

private:
    static float Height(const Vector4& plane, const Vector3& point) { return Math::Dot(plane, Vector4(point, 1)); }

    std::array<Vector4, 6> m_Planes; ///< facing inwards
};

} // namespace Drovik::Engine
