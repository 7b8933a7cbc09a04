#pragma once

#include "engine/math/Bounds.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Drovik::Engine {

/// The triangles of a large concave mesh filed by columns over its own x and z, for the short, steep rays that find
/// the ground: one column holds a handful, where a walk down the mesh's tree misses the cache at every level. Each
/// column keeps copies of its triangles' corners side by side, so that a ray reads one run of memory for each row of
/// columns it covers rather than an index and three vertices from anywhere in the mesh for each triangle.
class ColumnGrid {
public:
    /// The corners as the mesh has them, in its order, so that a test on them is the same as on the mesh.
    using Triangle = std::array<Vector3, 3>;

    /// Nothing for a mesh too small to gain from one.
    void Build(std::span<const Vector3> vertices, std::span<const uint32_t> indices, const Bounds& box);

    /// Calls `visit(corners)` for every triangle that the segment's columns hold, more than once for some, or
    /// returns false, having called nothing, if the segment spans too many columns or there is no grid.
    template <class Visit>
    bool ForEachNear(const Vector3& from, const Vector3& to, Visit visit) const {
        if (m_Columns.x == 0)
            return false;
        const glm::ivec2 first = ColumnOf(glm::min(from, to)), last = ColumnOf(glm::max(from, to));
        if (glm::any(glm::greaterThan(last - first, glm::ivec2(MaxSpan - 1))))
            return false;
        for (int z = first.y; z <= last.y; ++z) {
            // A row's columns are filed one after another, so the triangles of those in reach are one run.
            const size_t row = static_cast<size_t>(z) * m_Columns.x;
            for (uint32_t i = m_Starts[row + first.x]; i < m_Starts[row + last.x + 1]; ++i)
                visit(m_Triangles[i]);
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
    std::vector<uint32_t> m_Starts; ///< into `m_Triangles`, one a column and one past the last
    /// By column, and within one in the mesh's order. Ground of even cells files a triangle in about five columns,
    /// so this takes some 170 bytes a triangle: 34 MB for 200,000.
    std::vector<Triangle> m_Triangles;
};

} // namespace Drovik::Engine
