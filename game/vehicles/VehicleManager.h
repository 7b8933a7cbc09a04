#pragma once

#include "game/vehicles/BaseVehicle.h"
#include "game/vehicles/parts/LicensePlate.h"

namespace Drovik::Vehicles {

/// The switches that the server sets on a vehicle.
struct SpawnInfo {
    bool Engine = false;
    bool Lights = false;
    bool Doors = false;  ///< locked
    bool Bonnet = false; ///< open
    bool Boot = false;
};

/// What all vehicles share. Main thread only.
namespace VehicleManager {

constexpr uint16_t InvalidVehicleID = 65535;

struct CommonSounds {
    Engine::Asset<Engine::AudioClip> DoorOpen, DoorClose, TrailerAttach, TrailerDetach;
};

/// Registers the page's messages and the extension RPCs; it must run before the RPCs are installed.
void Initialize();

/// A loading step.
Engine::Task<> LoadSounds();
const CommonSounds& Sounds();

/// A looping engine-like sound of the flying and floating kinds, silent until its vehicle sets its volume. It falls
/// away as a sound from the audio manager does, from full at `minDistance` to nothing at `maxDistance` (metres).
Engine::AudioSource& CreateAudioSource(Engine::SceneObject& object, float minDistance, float maxDistance);

/// Gives a fresh model its body, wheels, levels of detail and controller. Null if it lacks what its type needs.
BaseVehicle* SetupObject(Engine::SceneObject& object, VehicleType type, const VehicleModelData& modelData);

/// Applies the switches now, or keeps them until the vehicle is there.
void SetSpawnInfo(int id, const SpawnInfo& switches);
void ApplySpawnInfo(BaseVehicle& vehicle);
void DropSpawnInfo(int id);
/// Sets the plate now, or keeps it until the vehicle is there. A vehicle without a plate ignores it.
void SetLicensePlate(int id, const LicensePlateData& plate);

// Each waits for the vehicle, also while its id is yet to be added, and gives up with a logged error after a while.

Engine::Task<> SetComponent(int id, int model, bool remove);
/// RGBA, 0..1.
Engine::Task<> SetWindowColor(int id, WindowType window, Color color);
Engine::Task<> ResetWindowColor(int id, WindowType window);

} // namespace VehicleManager
} // namespace Drovik::Vehicles
