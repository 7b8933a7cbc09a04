/*
 * Poses a mesh on the CPU by blending its bones' matrices. `WorldBounds` refreshes those matrices
 * and marks the pose stale if one changed, so it must run before the shape is asked for, or the
 * vertices keep the bones' earlier places. Then either `CurrentShape` poses at once, or
 * `TakeShapeWork` claims the work and its caller goes on to `MakeShape`. A mesh without a skin is
 * left to the base class.
 */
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
        // Without a bone there is no bone space to pass through, so the bind pose is left out and
        // the bounds below are the whole mesh's.
        const Matrix4 entry = bone ? toWorld * bindPoses[i] : toWorld;
        m_WorldBounds.Encapsulate((bone ? moved : mesh->LocalBounds()).Transformed(toWorld));
        // The exchange must run for each entry, which `||` would skip once the pose is stale.
        m_PoseIsStale |= std::exchange(m_Palette[i], entry) != entry;
    }
    return m_WorldBounds;
}

MeshRenderer::Shape SkinnedMeshRenderer::CurrentShape() {
    static const Matrix4 identity(1);
    const MeshData& rest = SharedMesh()->Data();
    if (rest.Skin.empty())
        return MeshRenderer::CurrentShape();
    if (TakeStalePose())
        Pose(rest);
    // The posed vertices are in world space already, hence the identity.
    return {m_Posed.get(), &identity};
}

bool SkinnedMeshRenderer::TakeShapeWork() {
    const Mesh* mesh = SharedMesh().get();
    return mesh && !mesh->Data().Skin.empty() && TakeStalePose();
}

bool SkinnedMeshRenderer::TakeStalePose() {
    const Mesh& mesh = *SharedMesh();
    if (const std::pair source(mesh.Id(), mesh.Revision()); std::exchange(m_PosedFrom, source) != source) {
        const MeshData& rest = mesh.Data();
        m_Posed = std::make_unique<Mesh>(MeshData{rest.Vertices, rest.Indices, rest.Submeshes});
        m_PoseIsStale = true;
    }
    // Clears the mark, so only the first to ask about a pose gets true and has to do the work.
    return std::exchange(m_PoseIsStale, false);
}

void SkinnedMeshRenderer::Pose(const MeshData& rest) {
    m_Posed->ChangeVertices([&](std::span<Vertex> posed) {
        for (size_t i = 0; i < posed.size(); ++i) {
            const auto& [bones, weights] = rest.Skin[i];
            Matrix4 blend = m_Palette[bones[0]] * weights[0];
            for (int k = 1; k < 4; ++k) {
                if (weights[k] > 0)
                    blend += m_Palette[bones[k]] * weights[k];
            }
            posed[i].Position = blend * Vector4(rest.Vertices[i].Position, 1);
            // The 3 by 3 part leaves out the translation, which mustn't shift a direction.
            posed[i].Normal = glm::mat3(blend) * rest.Vertices[i].Normal;
        }
    });
}

} // namespace Drovik::Engine
