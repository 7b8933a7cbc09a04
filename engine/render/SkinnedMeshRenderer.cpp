#include "engine/render/SkinnedMeshRenderer.h"

namespace Drovik::Engine {

const Bounds& SkinnedMeshRenderer::WorldBounds() {
    const Mesh* mesh = SharedMesh().get();
    if (!mesh || mesh->Data().Skin.empty())
        return MeshRenderer::WorldBounds();

    const std::vector<Matrix4>& bindPoses = mesh->Data().BindPoses;
    m_Palette.resize(bindPoses.size());
    m_WorldBounds = {};
    for (size_t i = 0; i < bindPoses.size(); ++i) {
        const Bounds& moved = mesh->BoneBounds()[i];
        if (moved.IsEmpty())
            continue;
        const SceneObject* bone = i < Bones.size() ? Bones[i].Get() : nullptr;
        const Matrix4 toWorld = (bone ? *bone : Object()).LocalToWorld();
        const Matrix4 entry = bone ? toWorld * bindPoses[i] : toWorld;
        m_WorldBounds.Encapsulate((bone ? moved : mesh->LocalBounds()).Transformed(toWorld));
        m_PoseIsStale |= std::exchange(m_Palette[i], entry) != entry;
    }
    return m_WorldBounds;
}

MeshRenderer::Shape SkinnedMeshRenderer::CurrentShape() {
    static const Matrix4 identity(1);
    const Mesh& mesh = *SharedMesh();
    const MeshData& rest = mesh.Data();
    if (rest.Skin.empty())
        return MeshRenderer::CurrentShape();

    if (const std::pair source(mesh.Id(), mesh.Revision()); std::exchange(m_PosedFrom, source) != source) {
        m_Vertices = rest.Vertices;
        m_Posed = std::make_unique<Mesh>(MeshData{rest.Vertices, rest.Indices, rest.Submeshes});
        m_PoseIsStale = true;
    }
    if (std::exchange(m_PoseIsStale, false))
        Pose(rest);
    return {m_Posed.get(), &identity};
}

void SkinnedMeshRenderer::Pose(const MeshData& rest) {
    for (size_t i = 0; i < m_Vertices.size(); ++i) {
        const auto& [bones, weights] = rest.Skin[i];
        Matrix4 blend = m_Palette[bones[0]] * weights[0];
        for (int k = 1; k < 4; ++k) {
            if (weights[k] > 0)
                blend += m_Palette[bones[k]] * weights[k];
        }
        m_Vertices[i].Position = blend * Vector4(rest.Vertices[i].Position, 1);
        m_Vertices[i].Normal = glm::mat3(blend) * rest.Vertices[i].Normal;
    }
    m_Posed->SetVertices(m_Vertices);
}

} // namespace Drovik::Engine
