#pragma once

#include "game/vehicles/BaseVehicle.h"

/// The server's vehicles by id. One is registered at once, and is there when its model has loaded. Main thread only.
namespace Drovik::Vehicles::VehiclesPool {

void Initialize();

/// Nothing happens if the model is no vehicle. Throws if the id is taken or the place is impossible.
void Create(const CreateVehicleParams& params);
void Remove(int id);

/// Null while the id is unknown or its model is loading.
BaseVehicle* Get(int id);
/// Also null if it is of another kind.
template <class Kind>
Kind* Get(int id) {
    return dynamic_cast<Kind*>(Get(id));
}

/// Waits until the vehicle is there, and throws after 10 s. With `onlyCreated` an id that isn't registered yields null
/// at once.
Engine::Task<Engine::Ref<BaseVehicle>> GetWait(int id, bool onlyCreated);

/// Of those strictly within `maxDistance`; null if there is none.
BaseVehicle* GetNearest(const Vector3& point, float maxDistance);

} // namespace Drovik::Vehicles::VehiclesPool
