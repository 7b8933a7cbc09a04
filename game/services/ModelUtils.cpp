#include "game/services/ModelUtils.h"

#include "engine/base/Numbers.h"
#include "engine/physics/Collider.h"

namespace Drovik::Utils {
namespace {

using Engine::MeshRenderer;
using Engine::SceneObject;

constexpr int DisableCullingFlag = 1 << 21;

Bounds BoundsAround(const SceneObject& object, const auto& parts) {
    Bounds bounds;
    bounds.Encapsulate(object.Position());
    for (auto* part : parts)
        bounds.Encapsulate(part->WorldBounds());
    return bounds;
}

} // namespace

Bounds GetLocalBounds(const SceneObject& object) {
    return BoundsAround(object, object.GetAllInChildren<MeshRenderer>());
}

Bounds GetLocalBounds(const SceneObject& object, std::span<MeshRenderer* const> renderers) {
    return BoundsAround(object, renderers);
}

Bounds GetCollidersLocalBounds(const SceneObject& object) {
    return BoundsAround(object, object.GetAllInChildren<Engine::Collider>());
}

void SetupModelInstance(const SceneObject& target, int flags) {
    SetupModelInstance(target.GetAllInChildren<MeshRenderer>(), flags);
}

void SetupModelInstance(std::span<MeshRenderer* const> renderers, int flags) {
    if (!(flags & DisableCullingFlag))
        return;
    for (const MeshRenderer* renderer : renderers) {
        for (const auto& material : renderer->Materials()) {
            if (material) {
                material->SetFloat("_Cull", 0);
                SetMaterialRenderQueue(*material, MaterialRenderQueue::DisableCulling);
            }
        }
    }
}

void SetMaterialRenderQueue(Engine::Material& material, MaterialRenderQueue queue) {
    material.RenderQueue = FloorTo(material.RenderQueue / 10.0) * 10 + static_cast<int>(queue);
}

void EnableReflections(Engine::Material& material) {
    if (material.HasKeyword("_REFLECTIONS"))
        return;
    material.SetFloat("_Smoothness", 1);
    material.SetKeyword("_REFLECTIONS", true);
    SetMaterialRenderQueue(material, MaterialRenderQueue::Reflections);
}

void ReplaceSharedMaterial(MeshRenderer& renderer, int materialIndex, std::shared_ptr<Engine::Material> material) {
    renderer.SetMaterial(materialIndex, std::move(material));
}

} // namespace Drovik::Utils
