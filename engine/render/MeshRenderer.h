#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"

namespace Drovik::Engine {

class LodGroup;

using MaterialList = std::vector<std::shared_ptr<Material>>;

/// What one renderer changes in the look of its shared materials. The painter passes them beside its transform, so
/// renderers that differ only in these are still drawn together.
struct InstanceLook {
    /// Multiplies the vertices' tint, which the standard shader multiplies by "_Color": its alpha is an opacity.
    Color Tint{1};
    /// Scale x and y, then offset x and y, of the mesh's texture coordinates, before the material's own
    /// "_MainTex_ST": such as the cell of a sheet of frames.
    Vector4 TexCoordScaleAndOffset{1, 1, 0, 0};

    bool operator==(const InstanceLook&) const = default;
};

/// Draws a mesh at its object, each submesh with the material of its slot; an empty slot draws nothing. Renderers that
/// share mesh and material are drawn together.
class MeshRenderer : public Component {
public:
    explicit MeshRenderer(std::shared_ptr<Mesh> mesh = {}, MaterialList materials = {})
        : m_Mesh(std::move(mesh)), m_Materials(std::move(materials)) {}

    const std::shared_ptr<Mesh>& SharedMesh() const { return m_Mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh);

    const MaterialList& Materials() const { return m_Materials; }
    void SetMaterials(MaterialList materials) { m_Materials = std::move(materials); }
    /// Both throw if there is no such slot.
    const std::shared_ptr<Material>& MaterialAt(int slot) const { return m_Materials[CheckedSlot(slot)]; }
    void SetMaterial(int slot, std::shared_ptr<Material> material);

    const InstanceLook& Look() const { return m_Look; }
    /// A look with a part that isn't finite is a logged error, and leaves the last one.
    void SetLook(const InstanceLook& look);

    /// Empty without a mesh.
    virtual const Bounds& WorldBounds();

    bool CastsShadows = true; ///< a transparent surface never does

    // For the renderer

    struct Shape {
        const Mesh* Triangles;
        const Matrix4* ToWorld;
    };

    /// Valid after `WorldBounds`, if that isn't empty.
    virtual Shape CurrentShape() { return {m_Mesh.get(), &m_ToWorld}; }
    /// Whether `CurrentShape` has work to do that `MakeShape` can do beforehand; asking takes the work on, so that it
    /// is done once however many passes draw this. Main thread, after `WorldBounds`.
    virtual bool TakeShapeWork() { return false; }
    /// The work that `TakeShapeWork` took on. Any thread, while nothing else uses this renderer.
    virtual void MakeShape() {}
    /// Whether it has changed lately, so that its shadow isn't worth keeping.
    virtual bool IsRestless() const;

protected:
    Bounds m_WorldBounds;

private:
    template <class T>
    friend class Roster;
    friend class LodGroup;
    friend struct Viewer;

    void OnCreate() override { WatchObject(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnPoseChanged() override { m_MeasuredRevision = 0; }

    size_t CheckedSlot(int slot) const;

    std::shared_ptr<Mesh> m_Mesh;
    uint32_t m_MeasuredRevision = 0; ///< the mesh's, when the bounds and the matrix were worked out; 0 if stale
    uint32_t m_LodLevels = 0;        ///< a bit for each level of the group that shows it
    Ref<LodGroup> m_LodGroup;
    MaterialList m_Materials;
    InstanceLook m_Look;
    Matrix4 m_ToWorld{1};
    uint64_t m_RestsFromFrame = 0;
    size_t m_RosterIndex = 0;
};

} // namespace Drovik::Engine
