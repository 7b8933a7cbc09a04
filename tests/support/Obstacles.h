#pragma once

#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"

/// Hand-built geometry to collide with.
namespace Drovik::Testing {

Engine::SceneObject& ObjectAt(const Vector3& position, const Quaternion& rotation = {});

Engine::BoxCollider& AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation = {});
/// A wide box whose top is at y = 0.
Engine::BoxCollider& AddFloor();
/// A box of 1 kg without drag.
Engine::Rigidbody& AddCrate(const Vector3& center, const Vector3& size = Vector3(1));

/// A square of `cells` by `cells` metres about the origin, two triangles a cell, at `height(x, z)`.
std::shared_ptr<const Engine::CollisionMesh> GridMesh(int cells, const std::function<float(float, float)>& height = {});
/// The same shape as `AddBox` makes, of twelve triangles.
Engine::MeshCollider& AddMeshBox(const Vector3& center, const Vector3& size, const Quaternion& rotation = {});

} // namespace Drovik::Testing
