#pragma once

#include "engine/math/Vector.h"

#include <cstdint>
#include <memory>
#include <span>

namespace Drovik::Engine {

/// Geometry made ready for collisions. It never changes, so any number of colliders share it, each at its own scale.
class CollisionMesh;

// Both are slow and safe on any thread, and throw on geometry that is empty, not finite or badly indexed.

/// A hollow surface, three indices a triangle. Triangle a, b, c faces along `Cross(b - a, c - a)`.
std::shared_ptr<const CollisionMesh> BuildConcaveMesh(std::span<const Vector3> vertices,
                                                      std::span<const uint32_t> indices);

/// The solid hull around the points.
std::shared_ptr<const CollisionMesh> BuildConvexMesh(std::span<const Vector3> points);

} // namespace Drovik::Engine
