#pragma once

#include "engine/render/MeshRenderer.h"

namespace Drovik {

/// The last digit of a material's render queue, which records what has been done to the material.
enum class MaterialRenderQueue { Default, DisableCulling, Reflections, Others };

/// Setting up freshly created models. Main thread only.
namespace Utils {

/// In spite of the name in world space: the box around the object's position and its active renderers.
Bounds GetLocalBounds(const Engine::SceneObject& object);
Bounds GetLocalBounds(const Engine::SceneObject& object, std::span<Engine::MeshRenderer* const> renderers);
/// The same for its active colliders.
Bounds GetCollidersLocalBounds(const Engine::SceneObject& object);

/// Applies a model definition's flags to the materials, and so to every model that shares them.
void SetupModelInstance(const Engine::SceneObject& target, int flags);
void SetupModelInstance(std::span<Engine::MeshRenderer* const> renderers, int flags);

void SetMaterialRenderQueue(Engine::Material& material, MaterialRenderQueue queue);
void EnableReflections(Engine::Material& material);
/// Throws if there is no such slot.
void ReplaceSharedMaterial(Engine::MeshRenderer& renderer, int materialIndex,
                           std::shared_ptr<Engine::Material> material);

/// Moves a hinge and its body to `targetObject`. Does nothing unless `sourceObject` has both.
void SetupHingeJoint(Engine::SceneObject& sourceObject, Engine::SceneObject& targetObject);

} // namespace Utils
} // namespace Drovik
