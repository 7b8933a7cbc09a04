#pragma once

#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/LocalLights.h"

namespace Drovik::Engine {

inline const InstanceLook PlainLook;

/// One submesh of one renderer. It is good until the scene changes.
struct DrawItem {
    const Mesh* Triangles = nullptr;
    const Material* Surface = nullptr;
    const Matrix4* ToWorld = nullptr;
    Submesh Range;
    LocalLights::Set Lights = 0;
    bool IsMirrored = false;
    const InstanceLook* Look = &PlainLook;

    /// Whether the two can be instances of one draw call.
    bool IsLike(const DrawItem& other) const {
        return Triangles == other.Triangles && Surface == other.Surface && Range.First == other.Range.First &&
               Range.Count == other.Range.Count && Lights == other.Lights && IsMirrored == other.IsMirrored;
    }
};

/// Calls `visit(item)` for each slot of a visible renderer that has something to draw.
template <class Visit>
void ForEachDrawItem(MeshRenderer& renderer, Visit visit) {
    const auto [mesh, toWorld] = renderer.CurrentShape();
    const std::vector<Submesh>& submeshes = mesh->Data().Submeshes;
    const MaterialList& materials = renderer.Materials();
    const bool isMirrored = glm::determinant(glm::mat3(*toWorld)) < 0;
    for (size_t slot = 0; slot < std::min(submeshes.size(), materials.size()); ++slot) {
        if (materials[slot] && submeshes[slot].Count > 0)
            visit(DrawItem{mesh, materials[slot].get(), toWorld, submeshes[slot], 0, isMirrored, &renderer.Look()});
    }
}

/// Puts items in the order in which to draw them.
class DrawList {
public:
    void Clear();

    /// Roughly from front to back, so that what is hidden isn't shaded; among those about as far, like with like.
    void AddSolid(const DrawItem& item, float distance);
    /// From back to front, by bands of distance as for solid items; within a band, like items are drawn together from
    /// back to front where the farthest of them would be. Effects of one kind, which cross each other little, so cost
    /// one draw call a band.
    void AddBlended(const DrawItem& item, float distance);

    std::span<const DrawItem> Sorted();

private:
    struct Rank {
        uint64_t Major = 0;
        uint64_t Minor = 0;
        uint32_t Item = 0;
        bool IsBlended = false;

        bool operator<(const Rank& other) const {
            return Major != other.Major   ? Major < other.Major
                   : Minor != other.Minor ? Minor < other.Minor
                                          : Item < other.Item;
        }
    };

    void Add(const DrawItem& item, uint64_t major, uint64_t minor, bool isBlended = false);
    /// Moves each run of like blended items to the place of its first one.
    void GatherBlended();

    std::vector<DrawItem> m_Items;
    std::vector<Rank> m_Ranks;
    std::vector<DrawItem> m_Sorted;
};

} // namespace Drovik::Engine
