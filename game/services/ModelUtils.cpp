/*
 * Measures models by their parts and sets up what they are made of: materials and hinges. The
 * bounds functions share one helper and differ in the parts they hand it. Culling and reflections
 * both end in `SetMaterialRenderQueue`, which keeps a mark in the queue's last digit, so a later
 * step replaces the mark of an earlier one. The hinge set-up copies what it needs from the source
 * before that is destroyed.
 */
#include "game/services/ModelUtils.h"

#include "engine/base/Numbers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"

namespace Drovik::Utils {
namespace {

using Engine::MeshRenderer;
using Engine::SceneObject;

constexpr int DisableCullingFlag = 1 << 21;

Bounds BoundsAround(const SceneObject& object, const auto& parts) {
    Bounds bounds;
    // The position counts as well as the parts, so the box reaches the object even where its parts
    // lie off to one side.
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
    // Without the flag the materials keep whatever culling and queue they had; nothing here sets
    // them back.
    if (!(flags & DisableCullingFlag))
        return;
    for (const MeshRenderer* renderer : renderers) {
        for (const auto& material : renderer->Materials()) {
            // A slot may be empty.
            if (material) {
                material->SetFloat("_Cull", 0);
                SetMaterialRenderQueue(*material, MaterialRenderQueue::DisableCulling);
            }
        }
    }
}

void SetMaterialRenderQueue(Engine::Material& material, MaterialRenderQueue queue) {
    // Rounds down to the ten and puts the mark in the last digit: 2450 with `DisableCulling` gives
    // 2451, and that with `Reflections` gives 2452, not 2453. Setting the same mark again changes
    // nothing.
    material.RenderQueue = FloorTo(material.RenderQueue / 10.0) * 10 + static_cast<int>(queue);
}

void EnableReflections(Engine::Material& material) {
    // The keyword doubles as the sign that the work is done, so a second call for a shared
    // material leaves its smoothness and queue alone.
    if (material.HasKeyword("_REFLECTIONS"))
        return;
    material.SetFloat("_Smoothness", 1);
    material.SetKeyword("_REFLECTIONS", true);
    SetMaterialRenderQueue(material, MaterialRenderQueue::Reflections);
}

void ReplaceSharedMaterial(MeshRenderer& renderer, int materialIndex, std::shared_ptr<Engine::Material> material) {
    renderer.SetMaterial(materialIndex, std::move(material));
}

void SetupHingeJoint(SceneObject& sourceObject, SceneObject& targetObject) {
    auto* sourceHinge = sourceObject.Get<Engine::HingeJoint>();
    auto* sourceBody = sourceObject.Get<Engine::Rigidbody>();
    if (!sourceHinge || !sourceBody)
        return;

    auto& body = targetObject.GetOrAdd<Engine::Rigidbody>();
    body.SetMass(sourceBody->Mass());
    body.SetDrag(sourceBody->Drag());
    body.SetAngularDrag(sourceBody->AngularDrag());
    body.SetInterpolated(true);

    // A hinge from an earlier load of the model stays: its angles count from the pose that the object was placed in.
    auto* hinge = targetObject.Get<Engine::HingeJoint>();
    if (!hinge)
        hinge = &targetObject.Add<Engine::HingeJoint>(sourceHinge->GetSettings());
    // Outside the condition, so that a hinge that stayed also takes over the spring and motor of
    // the new model.
    hinge->SetSpring(sourceHinge->GetSpring());
    hinge->SetMotor(sourceHinge->GetMotor());

    for (Engine::Component* moved : std::array<Engine::Component*, 2>{sourceHinge, sourceBody}) {
        moved->SetEnabled(false); // or it would take part in this frame's steps
        moved->Destroy();
    }
}

} // namespace Drovik::Utils
