#pragma once

#include "engine/render/MeshRenderer.h"

namespace Drovik::Engine {

/// Draws a mesh as its bones have posed it, wherever its own object is. The vertices are moved on the processor, once
/// for each pose that is drawn, however many passes draw it.
class SkinnedMeshRenderer final : public MeshRenderer {
public:
    using MeshRenderer::MeshRenderer;

    /// One for each of the mesh's bind poses. The vertices of a missing bone stay with this object.
    std::vector<Ref<SceneObject>> Bones;

    const Bounds& WorldBounds() override;
    Shape CurrentShape() override;
    bool IsRestless() const override { return true; }
    bool TakeShapeWork() override;
    void MakeShape() override { Pose(SharedMesh()->Data()); }

private:
    /// Whether the vertices are to be posed again, which the caller then does; makes the posed mesh anew if the shared
    /// one has changed.
    bool TakeStalePose();
    /// Any thread.
    void Pose(const MeshData& rest);

    std::vector<Matrix4> m_Palette; ///< for each bone, from the mesh's space to the world
    std::unique_ptr<Mesh> m_Posed;
    std::pair<uint32_t, uint32_t> m_PosedFrom; ///< the shared mesh's id and revision
    bool m_PoseIsStale = true;
};

} // namespace Drovik::Engine
