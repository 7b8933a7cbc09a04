/*
 * Gives a part its vehicle and its colliders at creation, and switches collisions between two
 * lists of colliders off or on again.
 */
#include "game/vehicles/parts/VehiclePart.h"

#include "engine/physics/Colliders.h"
#include "game/core/LayerManager.h"
#include "game/vehicles/BaseVehicle.h"

namespace Drovik::Vehicles {

using Engine::Collider;
using Engine::Ref;

void VehiclePart::OnCreate() {
    m_Vehicle = Object().GetInParents<BaseVehicle>();
    m_Colliders = CollidersBelow(Object());
}

Collider& VehiclePart::AddCouplingTrigger() {
    constexpr float Radius = 0.5f;
    // The whole object moves to the Vehicle layer, the one layer that the trigger watches, so two
    // such triggers can notice each other.
    Object().SetLayer(LayerManager::Vehicle);
    auto& trigger = Object().Add<Engine::SphereCollider>(Radius);
    trigger.SetTrigger(true);
    trigger.WatchedLayers = Engine::MaskOf(LayerManager::Vehicle);
    return trigger;
}

void Hookup::OnCreate() {
    // The base goes first: it lists the colliders present at that moment, so the trigger added
    // next stays out of Colliders().
    VehiclePart::OnCreate();
    AddCouplingTrigger();
}

void IgnoreCollisions(std::span<const Ref<Collider>> first, std::span<const Ref<Collider>> second, bool ignore) {
    for (const Ref<Collider>& a : first) {
        for (const Ref<Collider>& b : second) {
            if (a && b && !a->IsTrigger() && !b->IsTrigger())
                Engine::Physics::IgnoreCollision(*a, *b, ignore);
        }
    }
}

std::vector<Ref<Collider>> CollidersBelow(const Engine::SceneObject& object) {
    const std::vector<Collider*> colliders = object.GetAllInChildren<Collider>();
    return {colliders.begin(), colliders.end()};
}

} // namespace Drovik::Vehicles
