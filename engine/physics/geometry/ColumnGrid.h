#pragma once

#include "engine/math/Bounds.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Drovik::Engine {

/// The triangles of a large concave mesh filed by columns over its own x and z, for the short, steep rays that find
/// the ground: one column names a handful, where a walk down the mesh's tree misses the cache at every level.
class ColumnGrid {
public:
    /// Nothing for a mesh too small to gain from one.
    void Build(std::span<const Vector3> vertices, std::span<const uint32_t> indices, const Bounds& box);

    /// Calls `visit(triangle)` for every triangle that the segment's columns hold, more than once for some, or
    /// returns false, having called nothing, if the segment spans too many columns or there is no grid.
    template <class Visit>
    bool ForEachNear(const Vector3& from, const Vector3& to, Visit visit) const {
        if (m_Columns.x == 0)
            return false;
        const glm::ivec2 first = ColumnOf(glm::min(from, to)), last = ColumnOf(glm::max(from, to));
        if (glm::any(glm::greaterThan(last - first, glm::ivec2(MaxSpan - 1))))
            return false;
        for (int z = first.y; z <= last.y; ++z) {
            for (int x = first.x; x <= last.x; ++x) {
                const size_t column = static_cast<size_t>(z) * m_Columns.x + x;
                for (uint32_t i = m_Starts[column]; i < m_Starts[column + 1]; ++i)
                    visit(m_Triangles[i]);
            }
        }
        return true;
    }

    static constexpr int MaxSpan = 3; ///< columns along either axis that a query may cover

private:
    /// Clamped to the grid, whose edge columns reach out to hold whatever lies beyond.
    glm::ivec2 ColumnOf(const Vector3& point) const;

    Vector2 m_Origin{};
    float m_InverseSize = 0; ///< of a column's side, in metres
    glm::ivec2 m_Columns{0};
    std::vector<uint32_t> m_Starts;    ///< into `m_Triangles`, one a column and one past the last
    std::vector<uint32_t> m_Triangles; ///< by column
};

} // namespace Drovik::Engine
