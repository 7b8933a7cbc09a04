/*
 * Validates a mesh's data, then measures its boxes. The constructor checks every reference between
 * the arrays once, and `SetVertices` keeps the vertex count, so the indices and weights stay valid
 * through later changes.
 */
#include "engine/render/Mesh.h"

#include "engine/base/Error.h"

namespace Drovik::Engine {
namespace {

void Check(const MeshData& data) {
    const auto isStrayIndex = [&](uint32_t index) { return index >= data.Vertices.size(); };
    // The sum is widened first: in 32 bits, a `First` of 4294967295 and a `Count` of 2 would wrap
    // to 1 and pass.
    const auto isStrayRange = [&](Submesh range) { return size_t{range.First} + range.Count > data.Indices.size(); };
    const auto hasStrayBone = [&](const BoneWeights& skin) {
        // All four bones must exist, even those with a weight of 0.
        return std::max({skin.Bones.x, skin.Bones.y, skin.Bones.z, skin.Bones.w}) >= data.BindPoses.size();
    };
    if (std::ranges::any_of(data.Indices, isStrayIndex) || std::ranges::any_of(data.Submeshes, isStrayRange))
        throw Error("A mesh's triangles are out of range");
    if (!data.Skin.empty() &&
        (data.Skin.size() != data.Vertices.size() || std::ranges::any_of(data.Skin, hasStrayBone)))
        throw Error("A mesh's weights don't match its vertices and bones");
}

} // namespace

Mesh::Mesh(MeshData data) : m_Data(std::move(data)) {
    if (m_Data.Submeshes.empty())
        m_Data.Submeshes.push_back({0, static_cast<uint32_t>(m_Data.Indices.size())});
    // `Measure` indexes vertices and bones without checks of its own, so this must come first.
    Check(m_Data);
    Measure();
}

void Mesh::SetVertices(std::span<const Vertex> vertices) {
    if (vertices.size() != m_Data.Vertices.size())
        throw Error("The mesh has {} vertices, not {}", m_Data.Vertices.size(), vertices.size());
    ChangeVertices([&](std::span<Vertex> own) { std::ranges::copy(vertices, own.begin()); });
}

void Mesh::Measure() {
    m_Bounds = {};
    for (const Vertex& vertex : m_Data.Vertices)
        m_Bounds.Encapsulate(vertex.Position);

    m_BoneBounds.assign(m_Data.BindPoses.size(), {});
    for (size_t i = 0; i < m_Data.Skin.size(); ++i) {
        const auto& [bones, weights] = m_Data.Skin[i];
        const Vector4 position(m_Data.Vertices[i].Position, 1);
        for (int k = 0; k < 4; ++k) {
            // Unused slots are skipped, or bones {3, 0, 0, 0} with weights {1, 0, 0, 0} would also
            // stretch the box of bone 0.
            if (weights[k] > 0)
                m_BoneBounds[bones[k]].Encapsulate(Vector3(m_Data.BindPoses[bones[k]] * position));
        }
    }
}

} // namespace Drovik::Engine
