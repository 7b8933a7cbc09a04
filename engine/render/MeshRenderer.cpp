/*
 * Keeps a renderer's world box and matrix up to date on demand. Changes of pose or mesh only mark
 * them stale, by a measured revision of 0, and `WorldBounds` works them out when next asked. It
 * also notes real changes, which `IsRestless` reports for a while.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/async/Time.h"
#include "engine/base/Log.h"
#include "engine/render/Stage.h"

namespace Drovik::Engine {
namespace {

constexpr uint64_t FramesToSettle = 120;

} // namespace

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
    m_Mesh = std::move(mesh);
    // Without a mesh nothing is measured again, so the old box would linger. Emptying it also
    // keeps a new mesh from counting as movement.
    m_WorldBounds = {};
    m_MeasuredRevision = 0;
}

void MeshRenderer::SetMaterial(int slot, std::shared_ptr<Material> material) {
    m_Materials[CheckedSlot(slot)] = std::move(material);
}

void MeshRenderer::SetLook(const InstanceLook& look) {
    if (!Math::IsFinite(Vector4(look.Tint)) || !Math::IsFinite(look.TexCoordScaleAndOffset)) {
        Log::Error("\"{}\" can't be drawn with a tint or texture coordinates that aren't finite", Object().Name());
        return;
    }
    m_Look = look;
}

size_t MeshRenderer::CheckedSlot(int slot) const {
    if (slot < 0 || slot >= std::ssize(m_Materials))
        throw Error("\"{}\" has no material slot {}", Object().Name(), slot);
    return slot;
}

const Bounds& MeshRenderer::WorldBounds() {
    if (m_Mesh && m_MeasuredRevision != m_Mesh->Revision()) {
        const Matrix4 toWorld = Object().LocalToWorld();
        // A revision other than 0 here means that the mesh itself changed. After a mere switch off
        // and on it is 0 and the matrix is the same, so the renderer stays at rest.
        if (!m_WorldBounds.IsEmpty() && (toWorld != m_ToWorld || m_MeasuredRevision != 0))
            m_RestsFromFrame = Time::FrameCount() + FramesToSettle;
        m_ToWorld = toWorld;
        m_WorldBounds = m_Mesh->LocalBounds().Transformed(toWorld);
        m_MeasuredRevision = m_Mesh->Revision();
    }
    return m_WorldBounds;
}

bool MeshRenderer::IsRestless() const {
    return Time::FrameCount() < m_RestsFromFrame;
}

void MeshRenderer::OnEnable() {
    m_MeasuredRevision = 0;
    Stage::Current().Renderers.Add(*this);
}

void MeshRenderer::OnDisable() {
    Stage::Current().Renderers.Remove(*this);
}

} // namespace Drovik::Engine
