#pragma once

#include "engine/math/Bounds.h"
#include "engine/render/GpuResource.h"

#include <glm/gtc/type_precision.hpp>

#include <concepts>
#include <span>
#include <vector>

namespace Drovik::Engine {

struct Vertex {
    Vector3 Position;
    Vector3 Normal{0, 1, 0};
    Vector2 TexCoord; ///< from the image's top left
    Color Tint{1};
};

/// The triangles that one material slot draws, as a range of the indices.
struct Submesh {
    uint32_t First = 0;
    uint32_t Count = 0;
};

struct BoneWeights {
    glm::u16vec4 Bones;
    Vector4 Weights{1, 0, 0, 0}; ///< their sum is 1
};

struct MeshData {
    std::vector<Vertex> Vertices;
    std::vector<uint32_t> Indices;  ///< triangles, clockwise as seen from the front
    std::vector<Submesh> Submeshes; ///< if empty, one of all the triangles
    std::vector<BoneWeights> Skin;  ///< empty, or one for each vertex
    std::vector<Matrix4> BindPoses; ///< for each bone, from the mesh's space to the bone's
};

/// Triangles to draw. It can be made on any thread, and goes to the graphics device when it is first drawn.
class Mesh final : public GpuResource {
public:
    /// Throws if an index, a range or a bone refers to nothing.
    explicit Mesh(MeshData data);

    const MeshData& Data() const { return m_Data; }
    const Bounds& LocalBounds() const { return m_Bounds; }
    /// For each bone, the box in its own space around the vertices that it moves.
    std::span<const Bounds> BoneBounds() const { return m_BoneBounds; }

    /// Throws unless there are as many as before.
    void SetVertices(std::span<const Vertex> vertices);
    /// Lets `change(vertices)` rewrite the vertices where they are, then measures them again. Any thread, while nothing
    /// else reads the mesh.
    template <std::invocable<std::span<Vertex>> Change>
    void ChangeVertices(Change change) {
        change(std::span(m_Data.Vertices));
        Measure();
        MarkChanged();
    }

private:
    void Measure();

    MeshData m_Data;
    Bounds m_Bounds;
    std::vector<Bounds> m_BoneBounds;
};

} // namespace Drovik::Engine
