/*
 * Keeps the strips' segments in a ring of fixed size and mirrors them into one mesh. AddSegment
 * only writes positions, normals and opacities into the working copy and marks it changed;
 * LateUpdate then works out the tints and sends all vertices together, however many segments were
 * added. The count never wraps, and its remainder by the limit gives the slot.
 */
#include "engine/render/DecalStrips.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"

namespace Drovik::Engine {
namespace {

constexpr int CornersASegment = 4;

MeshData StripMesh(int limit, float inset) {
    MeshData data;
    data.Vertices.resize(static_cast<size_t>(limit) * CornersASegment);
    data.Indices.reserve(static_cast<size_t>(limit) * 6);
    for (uint32_t s = 0; s < static_cast<uint32_t>(limit); ++s) {
        const uint32_t v = s * CornersASegment;
        data.Vertices[v].TexCoord = {0, inset};
        data.Vertices[v + 1].TexCoord = {1, inset};
        data.Vertices[v + 2].TexCoord = {0, 1 - inset};
        data.Vertices[v + 3].TexCoord = {1, 1 - inset};
        // Two triangles a quad, sharing the edge between corners 1 and 2: slot 1 gives 4, 6, 5 and
        // 6, 7, 5.
        for (const uint32_t corner : {0u, 2u, 1u, 2u, 3u, 1u})
            data.Indices.push_back(v + corner);
    }
    return data;
}

bool IsFinite(const DecalEdge& edge) {
    return Math::IsFinite(edge.Left) && Math::IsFinite(edge.Right) && Math::IsFinite(edge.Normal) &&
           std::isfinite(edge.Opacity);
}

} // namespace

// The members are set before the limit is checked below, so the clamp's upper bound is kept from
// falling below 0, which std::clamp doesn't allow.
DecalStrips::DecalStrips(std::shared_ptr<Material> material, int segmentLimit, float textureInset, int fadingSegments)
    : m_Material(std::move(material)),
      m_Limit(segmentLimit),
      m_FadingSegments(std::clamp(fadingSegments, 0, std::max(segmentLimit, 0))) {
    if (segmentLimit < 1)
        throw Error("A decal strip needs at least one segment, not {}", segmentLimit);
    // NaN would pass through the clamp unchanged, so it is replaced by 0 first.
    const float inset = std::isfinite(textureInset) ? std::clamp(textureInset, 0.f, 0.5f) : 0.f;
    m_Mesh = std::make_shared<Mesh>(StripMesh(m_Limit, inset));
    m_Vertices = m_Mesh->Data().Vertices;
    m_Opacities.assign(m_Vertices.size(), 0);
}

void DecalStrips::OnCreate() {
    auto& renderer = Object().Add<MeshRenderer>(m_Mesh, MaterialList{m_Material});
    renderer.CastsShadows = false;
}

void DecalStrips::AddSegment(const DecalEdge& from, const DecalEdge& to) {
    if (!IsFinite(from) || !IsFinite(to)) {
        Log::Error("A decal segment that isn't finite was left out");
        return;
    }
    // With a limit of 4, the seventh segment (count 6) goes to slot 2, vertices 8 to 11, over the
    // third one.
    const size_t v = static_cast<size_t>(m_Count % m_Limit) * CornersASegment;
    const DecalEdge* ends[] = {&from, &from, &to, &to};
    for (size_t corner = 0; corner < CornersASegment; ++corner) {
        const DecalEdge& end = *ends[corner];
        Vertex& vertex = m_Vertices[v + corner];
        vertex.Position = corner % 2 == 0 ? end.Left : end.Right;
        vertex.Normal = end.Normal;
        m_Opacities[v + corner] = Math::Clamp01(end.Opacity);
    }
    ++m_Count;
    m_Changed = true;
}

float DecalStrips::AgeFactor(int64_t segment) const {
    const int64_t oldest = std::max<int64_t>(m_Count - m_Limit, 0);
    // Until the ring is full nothing is about to be overwritten, so nothing fades.
    if (m_FadingSegments == 0 || m_Count < m_Limit)
        return 1;
    // With a limit of 100, 10 fading and 250 added, the oldest is 150 and gets 0.1; 159 and later
    // get 1.
    return std::min(1.f, static_cast<float>(segment - oldest + 1) / static_cast<float>(m_FadingSegments));
}

void DecalStrips::LateUpdate() {
    if (std::exchange(m_Changed, false))
        Upload();
}

void DecalStrips::Upload() {
    // Each addition to a full ring shifts the ages, so the tints of all live segments are worked
    // out again from the stored opacities.
    const int64_t oldest = std::max<int64_t>(m_Count - m_Limit, 0);
    for (int64_t segment = oldest; segment < m_Count; ++segment) {
        const size_t v = static_cast<size_t>(segment % m_Limit) * CornersASegment;
        const float age = AgeFactor(segment);
        for (size_t corner = v; corner < v + CornersASegment; ++corner)
            m_Vertices[corner].Tint = Color(1, 1, 1, m_Opacities[corner] * age);
    }
    // Slots not yet used collapse onto the first corner, so that they neither show nor stretch the bounds.
    for (size_t corner = static_cast<size_t>(m_Count) * CornersASegment; corner < m_Vertices.size(); ++corner) {
        // Vertex 0 is already placed, as an upload only follows an added segment.
        m_Vertices[corner].Position = m_Vertices[0].Position;
        m_Vertices[corner].Tint = Color(1, 1, 1, 0);
    }
    m_Mesh->SetVertices(m_Vertices);
}

} // namespace Drovik::Engine
