#pragma once

#include "sandbox/content/toolkit/ModelBuilder.h"
#include "sandbox/content/town/ObjectKinds.h"

namespace Drovik::Sandbox::Town {

constexpr const char* CollisionFolder = "Town";

/// The two files of a map object while they are built. Its front is towards +z.
class MapObject {
public:
    explicit MapObject(std::string_view name) : Model(name), Collision(name) {}

    void AddCollider(const Vector3& from, const Vector3& to) { Collision.AddBoxCollider(ModelBuilder::Top, from, to); }

    /// An upright collider of square section, standing on the origin.
    void AddPostCollider(float radius, float height) { AddCollider({-radius, 0, -radius}, {radius, height, radius}); }

    /// A box that is both seen and felt.
    void AddSolidBox(const Vector3& from, const Vector3& to) {
        Mesh.Box(from, to);
        AddCollider(from, to);
    }

    /// The same for a convex outline and its way.
    void AddSolidPrism(const std::vector<Vector3>& outline, const Vector3& along) {
        Mesh.Extrude(outline, along);
        Collision.AddMeshCollider(ModelBuilder::Top, MeshBuilder().Extrude(outline, along), true);
    }

    MeshBuilder Mesh; ///< becomes that of the model's top node
    ModelBuilder Model;
    ModelBuilder Collision;
};

std::vector<ObjectKind> PropKinds();
std::vector<ObjectKind> RangeKinds();
std::vector<ObjectKind> ClimbKinds();
std::vector<ObjectKind> GroundKinds();
std::vector<ObjectKind> BuildingKinds();
std::vector<ObjectKind> AirfieldKinds();

} // namespace Drovik::Sandbox::Town
