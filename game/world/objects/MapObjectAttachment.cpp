// Where a `MapObjectPlace` is: by itself, on another server object or on a vehicle.

#include "game/core/Game.h"
#include "game/vehicles/VehiclesPool.h"
#include "game/world/objects/ObjectPool.h"

namespace Drovik {
namespace {

Engine::SceneObject* FindVehicle(uint16_t id) {
    const Vehicles::BaseVehicle* vehicle = id == MapObjectPlace::NoID ? nullptr : Vehicles::VehiclesPool::Get(id);
    return vehicle ? &vehicle->Object() : nullptr;
}

} // namespace

Vector3 MapObjectPlace::GetPosition() const {
    if (const MapObjectPlace* parent = ObjectPool::Get(AttachToObjectID); parent && !IsInCycle())
        return parent->GetPosition() + AttachOffset;
    if (const Engine::SceneObject* vehicle = FindVehicle(AttachToVehicleID))
        return vehicle->Position() + AttachOffset;
    return m_Position;
}

bool MapObjectPlace::IsInCycle() const {
    // A longer chain counts as a cycle, which bounds every walk along one.
    constexpr size_t LongestChain = 16;
    std::array<const MapObjectPlace*, LongestChain> chain{};
    const MapObjectPlace* link = this;
    for (const MapObjectPlace*& visited : chain) {
        visited = link;
        link = ObjectPool::Get(link->AttachToObjectID);
        if (!link || std::ranges::count(chain, link) > 0)
            return link == this;
    }
    return true;
}

/// Null while what it is attached to isn't there.
Engine::SceneObject* MapObjectPlace::ParentObject() const {
    if (AttachToVehicleID != NoID)
        return FindVehicle(AttachToVehicleID);
    if (!IsAttached() || IsInCycle())
        return &Game::MapTransform();
    const MapObjectPlace* parent = ObjectPool::Get(AttachToObjectID);
    return parent ? parent->SceneObject.Get() : nullptr;
}

void MapObjectPlace::Place() {
    Engine::SceneObject* const map = &Game::MapTransform();
    Engine::SceneObject* parent = ParentObject();
    if (parent && parent->IsBelow(*SceneObject))
        parent = nullptr; // it has yet to let go of this one

    SceneObject->SetActive(parent != nullptr);
    SceneObject->SetParent(parent ? parent : map, Engine::SceneObject::Keep::LocalPose);
    if (parent == map) {
        SceneObject->SetLocalPose(m_Position, Rotation);
        SceneObject->SetLocalScale(Scale);
    } else {
        SceneObject->SetLocalPose(AttachOffset, AttachRotation);
    }
}

void MapObjectPlace::Follow() {
    if (SceneObject) {
        if (ParentObject() != (SceneObject->IsActiveSelf() ? SceneObject->Parent() : nullptr))
            Place();
        MoveLights();
    } else if (SceneObject.GetLifetime().IsBound()) {
        // It was destroyed with its parent.
        DeletePart(CollisionPartIndex);
        DeletePart(ModelsPartIndex);
        ApplyUsage();
    }
}

} // namespace Drovik
