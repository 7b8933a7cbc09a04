#pragma once

#include "engine/render/MeshRenderer.h"

namespace Drovik::Engine {

/// One end of a strip segment: the points where its two edges lie, in world space, already lifted off the ground.
struct DecalEdge {
    Vector3 Left;
    Vector3 Right;
    Vector3 Normal{0, 1, 0};
    float Opacity = 1; ///< 0 to 1
};

/// Quads laid on the ground along paths, such as skid marks: one mesh and one draw for all of them, with a fixed
/// number of segments that the newest overwrite, oldest first. The oldest `FadingSegments` fade out towards the
/// one that goes next, so that a strip doesn't vanish at a stroke. Nothing is allocated after creation; the mesh
/// is sent again at most once a frame, late in it. Main thread only.
class DecalStrips final : public Component {
public:
    /// `textureInset` is how far in from each end of a segment its texture's v starts (0 to 0.5). Throws if
    /// `segmentLimit` is below 1.
    DecalStrips(std::shared_ptr<Material> material, int segmentLimit, float textureInset = 0, int fadingSegments = 0);

    /// A non-finite point or opacity is a logged error, and adds nothing.
    void AddSegment(const DecalEdge& from, const DecalEdge& to);

    int SegmentLimit() const { return m_Limit; }
    /// Added so far, overwritten ones included.
    int64_t SegmentsCount() const { return m_Count; }
    const std::shared_ptr<Mesh>& SharedMesh() const { return m_Mesh; }

private:
    void OnCreate() override;
    void LateUpdate() override;
    void Upload();
    float AgeFactor(int64_t segment) const;

    std::shared_ptr<Material> m_Material;
    const int m_Limit;
    const int m_FadingSegments;
    int64_t m_Count = 0;
    bool m_Changed = false;
    std::vector<Vertex> m_Vertices; ///< four a segment: from left, from right, to left, to right
    std::vector<float> m_Opacities; ///< of each vertex, before ageing
    std::shared_ptr<Mesh> m_Mesh;
};

} // namespace Drovik::Engine
