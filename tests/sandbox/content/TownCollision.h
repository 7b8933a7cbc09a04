#pragma once

#include "engine/model/Model.h"
#include "engine/physics/Physics.h"
#include "sandbox/content/town/Layout.h"

namespace Drovik::Testing {

/// Puts the colliders of every map object of the town where it is placed, from content written to `folder`.
inline void PlaceTownCollision(const Path& folder) {
    using namespace Engine;
    Model::RegisterComponent("GroundMaterialPreset", [](SceneObject&, const Json&, const ModelNodes&) {});
    std::map<Sandbox::Town::ObjectId, std::shared_ptr<Model>> models;
    for (const Sandbox::Town::ObjectKind& kind : Sandbox::Town::ObjectKinds())
        models[kind.Id] = Model::Decode(folder / kind.CollisionAddress());
    for (const Sandbox::Town::Placement& placement : Sandbox::Town::Placements())
        models[placement.Model]->Instantiate().SetPose(placement.Position, placement.Rotation);
}

/// The height of what a ray straight down from `from` hits first, or minus infinity.
inline float HeightBelow(const Vector3& from) {
    const auto hit = Engine::Physics::Raycast(from, -Math::Up);
    return hit ? hit->Point.y : -Math::Infinity;
}

} // namespace Drovik::Testing
