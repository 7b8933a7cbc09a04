#pragma once

#include "game/world/objects/MapObjectPlace.h"

namespace Drovik {

/// In the client's axes; rotations are Euler angles.
struct CreateObjectParams {
    uint16_t ID = 0;
    int32_t Model = 0;
    Vector3 Position;
    Vector3 Rotation;
    uint16_t AttachToVehicleID = MapObjectPlace::NoID;
    uint16_t AttachToObjectID = MapObjectPlace::NoID;
    Vector3 AttachOffset;
    Vector3 AttachRotation;
};

/// The server's map objects by id. Main thread only.
namespace ObjectPool {

/// Does nothing if the id is taken. Throws if a position isn't valid.
void Create(const CreateObjectParams& params);
/// Null for an unknown id.
MapObjectPlace* Get(uint16_t id);
/// Ends the object's edit first.
void Remove(uint16_t id);

/// The server object in the editor, or null.
MapObjectPlace* EditingObject();
void SetEditingObject(MapObjectPlace* object);

} // namespace ObjectPool
} // namespace Drovik
