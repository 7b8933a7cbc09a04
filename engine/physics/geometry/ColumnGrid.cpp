#include "engine/physics/geometry/ColumnGrid.h"

#include "engine/base/Numbers.h"

#include <sys/mman.h>

namespace Drovik::Engine {
namespace {

constexpr size_t MinTriangles = 4096;        ///< below which the tree is shallow enough
constexpr float TrianglesAColumn = 1.5f;     ///< on average over a flat mesh
constexpr int MaxColumnsAlong = 2048;        ///< on either axis, which bounds the memory
constexpr float Padding = 0.002f;            ///< metres: for the rounding of the bounds of a triangle and of a query
constexpr uint64_t MaxEntriesATriangle = 16; ///< on average, which bounds the memory and the time to build

/// Asks the system to back the range with large pages, wherever it holds whole ones, before it is first written. The
/// wheels' rays each read a run somewhere in tens of megabytes, which 2 MB pages cover with a few where 4 kB pages take
/// thousands.
void AskForLargePages(const void* data, size_t bytes) {
    constexpr uintptr_t LargePage = uintptr_t{2} << 20;
    const auto start = reinterpret_cast<uintptr_t>(data);
    const uintptr_t first = (start + LargePage - 1) & ~(LargePage - 1), last = (start + bytes) & ~(LargePage - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE); // a refusal only costs the speed
}

} // namespace

void ColumnGrid::Build(std::span<const Vector3> vertices, std::span<const uint32_t> indices, const Bounds& box) {
    const size_t triangles = indices.size() / 3;
    const Vector2 size(box.Size().x, box.Size().z);
    if (triangles < MinTriangles || !(size.x > 0 && size.y > 0))
        return;
    const float side = std::max(std::sqrt(size.x * size.y * TrianglesAColumn / static_cast<float>(triangles)),
                                std::max(size.x, size.y) / MaxColumnsAlong);
    m_Origin = {box.Min.x, box.Min.z};
    m_InverseSize = 1 / side;
    m_Columns = glm::max(glm::ivec2(1), glm::ivec2(CeilTo(size.x / side), CeilTo(size.y / side)));

    // Count each column's share, then file the triangles where the counts say.
    std::vector<std::pair<glm::ivec2, glm::ivec2>> spans(triangles);
    uint64_t entries = 0;
    for (size_t t = 0; t < triangles; ++t) {
        const Vector3 &a = vertices[indices[3 * t]], &b = vertices[indices[3 * t + 1]],
                      &c = vertices[indices[3 * t + 2]];
        const Vector3 low = glm::min(a, glm::min(b, c)) - Padding, high = glm::max(a, glm::max(b, c)) + Padding;
        spans[t] = {ColumnOf(low), ColumnOf(high)};
        const glm::u64vec2 span = glm::u64vec2(spans[t].second - spans[t].first) + uint64_t{1};
        entries += span.x * span.y;
    }
    // Large triangles among small ones would be filed again and again: such a mesh keeps to its tree.
    if (entries > MaxEntriesATriangle * triangles) {
        m_Columns = glm::ivec2(0);
        return;
    }
    m_Starts.assign(static_cast<size_t>(m_Columns.x) * m_Columns.y + 1, 0);
    for (size_t t = 0; t < triangles; ++t) {
        for (int z = spans[t].first.y; z <= spans[t].second.y; ++z) {
            for (int x = spans[t].first.x; x <= spans[t].second.x; ++x)
                ++m_Starts[static_cast<size_t>(z) * m_Columns.x + x + 1];
        }
    }
    for (size_t column = 1; column < m_Starts.size(); ++column)
        m_Starts[column] += m_Starts[column - 1];
    m_Triangles.reserve(m_Starts.back());
    AskForLargePages(m_Triangles.data(), m_Starts.back() * sizeof(Triangle));
    m_Triangles.resize(m_Starts.back());
    std::vector<uint32_t> filled(m_Starts.begin(), m_Starts.end() - 1);
    for (size_t t = 0; t < triangles; ++t) {
        const Triangle corners{vertices[indices[3 * t]], vertices[indices[3 * t + 1]], vertices[indices[3 * t + 2]]};
        for (int z = spans[t].first.y; z <= spans[t].second.y; ++z) {
            for (int x = spans[t].first.x; x <= spans[t].second.x; ++x)
                m_Triangles[filled[static_cast<size_t>(z) * m_Columns.x + x]++] = corners;
        }
    }
}

glm::ivec2 ColumnGrid::ColumnOf(const Vector3& point) const {
    const auto along = [&](float coordinate, float origin, int count) {
        return std::clamp(FloorTo((coordinate - origin) * m_InverseSize), 0, count - 1);
    };
    return {along(point.x, m_Origin.x, m_Columns.x), along(point.z, m_Origin.y, m_Columns.y)};
}

} // namespace Drovik::Engine
