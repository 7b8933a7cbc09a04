#include "game/world/water/WaterPlane.h"

namespace Drovik {

WaterPlane::WaterPlane(int flags, const Corners& points) : Points(points), Flags(flags) {
    for (const Point& point : points)
        m_Position += point.Position / static_cast<float>(points.size());
    const Vector3 extents = glm::abs(m_Position - points[0].Position);
    Size = 2.f * Vector2(extents.x, extents.z);
    DrawDistance = Math::Infinity;
}

} // namespace Drovik
