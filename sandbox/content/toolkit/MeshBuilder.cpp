/*
 * Turns rings, outlines and profiles into flat-shaded triangles, sorted into one slot per material
 * name. Panel goes through Face, Box through Extrude, and Extrude and Lathe through Loft; all
 * shapes end in AddPolygon, which drops repeated corners, picks the winding and appends to the
 * current slot. The setters only store state. Material, colour, placement and texture mapping are
 * read when a polygon is added, whereas Loft takes the joints from its rings and not from Bind.
 */
#include "sandbox/content/toolkit/MeshBuilder.h"

#include <numeric>

namespace Drovik::Sandbox {
namespace {

// The mean of the corners, so a ring needs at least one.
Vector3 CenterOf(const Ring& ring) {
    return std::accumulate(ring.Points.begin(), ring.Points.end(), Vector3()) / static_cast<float>(ring.Points.size());
}

} // namespace

Ring Ring::Round(const Vector3& center, const Vector2& radii, int sides, JointPair joints) {
    const float halfStep = Math::Pi / static_cast<float>(sides);
    // The radii reach the middles of the sides, so the corners lie further out. With 4 sides and
    // radii of 1 they are at about 1.414, and the ring is the square from -1 to 1.
    const Vector2 reach = radii / std::cos(halfStep);
    Ring ring{.Joints = joints};
    for (int i = 0; i < sides; ++i) {
        // Odd multiples of the half step put the corners beside the axes: 45, 135, 225 and 315
        // degrees for 4 sides.
        const float angle = halfStep * static_cast<float>(2 * i + 1);
        ring.Points.push_back(center + Vector3(reach.x * std::sin(angle), 0, reach.y * std::cos(angle)));
    }
    return ring;
}

MeshBuilder& MeshBuilder::Use(Surface material) {
    m_Material = std::move(material);
    return *this;
}

MeshBuilder& MeshBuilder::Paint(const Color& color) {
    m_Color = color;
    return *this;
}

MeshBuilder& MeshBuilder::Place(const Vector3& origin, const Quaternion& rotation) {
    m_Origin = origin;
    m_Rotation = rotation;
    return *this;
}

MeshBuilder& MeshBuilder::Bind(JointPair joints) {
    m_Joints = joints;
    return *this;
}

MeshBuilder& MeshBuilder::MapTexture(const Vector2& size, const Vector3& origin) {
    m_TextureSize = size;
    m_TextureOrigin = origin;
    return *this;
}

MeshBuilder& MeshBuilder::Face(const std::vector<Vector3>& points, const Vector3& facing) {
    AddCap({points, m_Joints}, facing);
    return *this;
}

MeshBuilder& MeshBuilder::Panel(const Vector3& from, const Vector3& to, const Vector3& facing) {
    // The two other corners come from swapping one coordinate that differs: z if the panel faces
    // along x, otherwise x. Facing up, (0, 0, 0) and (2, 0, 3) give (2, 0, 0) and (0, 0, 3).
    const int across = facing.x != 0 ? 2 : 0;
    Vector3 second = from, fourth = to;
    std::swap(second[across], fourth[across]);
    return Face({from, second, to, fourth}, facing);
}

MeshBuilder& MeshBuilder::Box(const Vector3& from, const Vector3& to) {
    return Extrude({from, {to.x, from.y, from.z}, {to.x, from.y, to.z}, {from.x, from.y, to.z}}, {0, to.y - from.y, 0});
}

MeshBuilder& MeshBuilder::Loft(const std::vector<Ring>& rings, Ends ends) {
    for (size_t r = 1; r < rings.size(); ++r) {
        const Ring &a = rings[r - 1], &b = rings[r];
        // A point within the solid between the two rings. From there to the middle of a side is
        // outwards, which holds because the rings are convex.
        const Vector3 inside = (CenterOf(a) + CenterOf(b)) / 2.f;
        for (size_t i = 0; i < a.Points.size(); ++i) {
            const size_t next = (i + 1) % a.Points.size();
            const Vector3 middle = (a.Points[i] + a.Points[next] + b.Points[next] + b.Points[i]) / 4.f;
            AddPolygon({{a.Points[i], a.Joints},
                        {a.Points[next], a.Joints},
                        {b.Points[next], b.Joints},
                        {b.Points[i], b.Joints}},
                       middle - inside);
        }
    }
    // Closing needs at least two rings, as each cap faces away from the ring next to it. The cap
    // of a ring that has shrunk to a point has no area and is dropped in AddPolygon.
    if (ends == Ends::Closed) {
        AddCap(rings.front(), CenterOf(rings.front()) - CenterOf(rings[1]));
        AddCap(rings.back(), CenterOf(rings.back()) - CenterOf(rings[rings.size() - 2]));
    }
    return *this;
}

MeshBuilder& MeshBuilder::Extrude(const std::vector<Vector3>& outline, const Vector3& along) {
    Ring far{outline, m_Joints};
    for (Vector3& point : far.Points)
        point += along;
    return Loft({{outline, m_Joints}, far});
}

MeshBuilder& MeshBuilder::Lathe(const Vector3& base, const std::vector<Vector2>& profile, int sides, Ends ends) {
    std::vector<Ring> rings;
    // A radius of 0 gives a ring whose points coincide, so the sides that meet there become
    // triangles, as at the tip of a cone.
    for (const Vector2& point : profile)
        rings.push_back(Ring::Round(base + Math::Up * point.y, Vector2(point.x), sides, m_Joints));
    return Loft(rings, ends);
}

// Shifts the finished vertices of a copy. The copy's origin stays as it was, so shapes added to it
// later are not shifted.
MeshBuilder MeshBuilder::Moved(const Vector3& offset) const {
    MeshBuilder moved = *this;
    for (Slot& slot : moved.m_Slots) {
        for (Vertex& vertex : slot.Vertices)
            vertex.Position += offset;
    }
    return moved;
}

void MeshBuilder::AddCap(const Ring& ring, const Vector3& facing) {
    std::vector<Corner> corners;
    for (const Vector3& point : ring.Points)
        corners.push_back({point, ring.Joints});
    AddPolygon(std::move(corners), facing);
}

void MeshBuilder::AddPolygon(std::vector<Corner> corners, const Vector3& facing) {
    // Where a ring has shrunk to a point, a side arrives as a, b, p, p and leaves as the triangle
    // a, b, p. The first and last corners are neighbours too, but `unique` doesn't compare them.
    corners.erase(std::ranges::unique(corners, {}, &Corner::Position).begin(), corners.end());
    if (corners.front().Position == corners.back().Position)
        corners.pop_back();

    // The sum over the whole fan gives a normal even if the first three corners lie on one line,
    // where a single cross product would be zero.
    Vector3 area;
    for (size_t i = 2; i < corners.size(); ++i)
        area += Math::Cross(corners[i - 1].Position - corners[0].Position, corners[i].Position - corners[0].Position);
    Vector3 normal = Math::Normalize(area);
    if (normal == Vector3(0))
        return;
    // Reversing the corners and negating the normal together keeps the winding and the normal in
    // agreement.
    if (Math::Dot(normal, facing) < 0) {
        std::ranges::reverse(corners);
        normal = -normal;
    }

    // Fetched only now, so that a polygon without area doesn't leave an empty slot behind.
    Slot& slot = CurrentSlot();
    const auto first = static_cast<uint32_t>(slot.Vertices.size());
    // Each polygon has vertices of its own, as neighbours differ in normal. The texture
    // coordinates come from the position before placement, so the texture moves and turns with the
    // shape.
    for (const auto& [position, joints] : corners)
        slot.Vertices.push_back(
            {m_Origin + m_Rotation * position, m_Rotation * normal, UvAt(position, normal), m_Color, joints});
    // A fan from the first corner, which is right only for convex polygons: 4 corners give 0, 1, 2
    // and 0, 2, 3.
    for (uint32_t i = 2; i < corners.size(); ++i)
        slot.Indices.insert(slot.Indices.end(), {first, first + i - 1, first + i});
}

Vector2 MeshBuilder::UvAt(const Vector3& position, const Vector3& normal) const {
    const Vector3 place = position - m_TextureOrigin, size = glm::abs(normal);
    // Only a face that is more level than upright is mapped from above; a tie counts as a wall.
    if (size.y > std::max(size.x, size.z))
        return Vector2(place.x, -place.z) / m_TextureSize;
    // The sign of the normal makes u grow to the right for someone who looks at the wall from
    // outside, so lettering isn't mirrored on opposite walls.
    const float rightwards = size.x > size.z ? place.z * Math::Sign(normal.x) : -place.x * Math::Sign(normal.z);
    return Vector2(rightwards, -place.y) / m_TextureSize;
}

// Compares names alone: a later material of a known name draws with the first one's settings. The
// reference holds only until another slot is added, which may move them all.
MeshBuilder::Slot& MeshBuilder::CurrentSlot() {
    const auto slot = std::ranges::find_if(m_Slots, [&](const Slot& s) { return s.Material.Name == m_Material.Name; });
    return slot != m_Slots.end() ? *slot : m_Slots.emplace_back(Slot{m_Material});
}

} // namespace Drovik::Sandbox
