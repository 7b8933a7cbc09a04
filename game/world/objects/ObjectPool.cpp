/*
 * Keeps the server's objects by id and shares their ownership with the world stream. `Create`
 * fills an object in completely before the stream gets it, and `Remove` ends its edit and its move
 * before the stream lets it go.
 */
#include "game/world/objects/ObjectPool.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneLocal.h"
#include "game/data/definitions/DefinitionDatabase.h"
#include "game/world/stream/WorldStream.h"

namespace Drovik::ObjectPool {
namespace {

constexpr float DrawDistanceScale = 2;

Engine::SceneLocal<std::unordered_map<uint16_t, std::shared_ptr<MapObjectPlace>>> s_Items;
// Weak, so that being edited doesn't keep a removed object alive.
Engine::SceneLocal<std::weak_ptr<MapObjectPlace>> s_EditingObject;

} // namespace

void Create(const CreateObjectParams& params) {
    // `NoID` can't be a key: it stands for "attached to nothing", and `Get` answers null for it.
    if (params.ID == MapObjectPlace::NoID || s_Items->contains(params.ID))
        return;
    const auto* definition = DefinitionDatabase::Get<ObjectDefinition>(params.Model);
    if (!definition) {
        Log::Warning("Attempt create object with in invalid model: {}", params.Model);
        return;
    }
    // Both checks come before the object is made, so a position that throws leaves nothing behind
    // in the pool or the stream.
    WorldStream::RequireValidPosition(params.Position);
    WorldStream::RequireValidPosition(params.AttachOffset);

    const auto object = std::make_shared<MapObjectPlace>(*definition, DrawDistanceScale);
    object->ID = params.ID;
    object->SetPose({params.Position, Math::Euler(params.Rotation)});
    object->AttachToObjectID = params.AttachToObjectID;
    object->AttachToVehicleID = params.AttachToVehicleID;
    object->AttachOffset = params.AttachOffset;
    object->AttachRotation = Math::Euler(params.AttachRotation);
    WorldStream::AddItem(object, true);
    // Comes last, so the id isn't taken if adding to the stream throws.
    s_Items->emplace(params.ID, object);
}

MapObjectPlace* Get(uint16_t id) {
    if (id == MapObjectPlace::NoID)
        return nullptr;
    const auto found = s_Items->find(id);
    return found == s_Items->end() ? nullptr : found->second.get();
}

void Remove(uint16_t id) {
    // Taking the entry out keeps the object alive through the steps below, while `Get` no longer
    // finds it.
    if (auto entry = s_Items->extract(id)) {
        if (entry.mapped().get() == EditingObject())
            entry.mapped()->StopEdit();
        entry.mapped()->StopMove();
        WorldStream::RemoveItem(entry.mapped());
    }
}

MapObjectPlace* EditingObject() {
    // The locked pointer is gone on return, so the result is good only as long as the pool or
    // another owner holds the object.
    return s_EditingObject->lock().get();
}

void SetEditingObject(MapObjectPlace* object) {
    *s_EditingObject = object ? std::static_pointer_cast<MapObjectPlace>(object->shared_from_this())
                              : std::shared_ptr<MapObjectPlace>();
}

} // namespace Drovik::ObjectPool
