#include "sandbox/content/toolkit/DataFiles.h"
#include "sandbox/content/vehicles/Coachwork.h"
#include "sandbox/content/vehicles/VehicleIds.h"

namespace Drovik::Sandbox {
namespace {

using enum BodyKind;
namespace Id = VehicleIds;

struct Vehicle {
    int Id;
    const char* Name; ///< of its model and its handling
    Coachwork Shape;
    const char* Type = nullptr;        ///< if not that of its shape
    const char* EngineSound = nullptr; ///< the group; none for what has no engine
};

const Vehicle Vehicles[] = {
    // kind, size, wheel radius, front and rear axle, sill, waist, cowl, roof's front and back, deck
    {Id::Saloon,
     "saloon",
     {FourDoor, {1.8f, 1.52f, 4.5f}, 0.33f, 1.45f, -1.42f, 0.24f, 0.95f, 1.02f, 0.35f, -1, -1.55f},
     nullptr,
     "Car"},
    {Id::Coupe,
     "coupe",
     {TwoDoor, {1.86f, 1.34f, 4.3f}, 0.33f, 1.3f, -1.25f, 0.2f, 0.88f, 0.75f, 0, -0.65f, -1.5f},
     nullptr,
     "Car"},
    {Id::Truck,
     "truck",
     {Truck, {2.4f, 2.6f, 6.2f}, 0.5f, 2.2f, -2, 0.5f, 1.8f, 1.55f, 1.25f, 0.1f, -0.1f},
     nullptr,
     "Truck"},
    {Id::Trailer, "trailer", {Trailer, {2.4f, 3.7f, 9}, 0.5f, 1, -3.2f, 0.5f}},
    // A tram car, which the client doesn't drive: no more than a box on wheels.
    {Id::Tram, "tram", {Trailer, {2.5f, 3.4f, 12}, 0.45f, 4, -4, 0.45f}, "train"},
};

Json DefinitionOf(const Vehicle& vehicle) {
    const Coachwork& shape = vehicle.Shape;
    const float wheelSize = 2 * shape.WheelRadius;
    Json definition = {{"type", vehicle.Type            ? vehicle.Type
                                : shape.Kind == Trailer ? "trailer"
                                                        : "car"},
                       {"model", vehicle.Name},
                       {"handling", vehicle.Name},
                       {"animGroup", "null"},
                       {"class", "normal"},
                       {"wheelScale", {{"front", wheelSize}, {"rear", wheelSize}}}};
    if (shape.Kind == Truck)
        definition["features"].push_back("TruckSaddle");
    if (vehicle.EngineSound)
        definition["engineSounds"] = {{"group", vehicle.EngineSound}, {"aggressive", 0.6f}};
    return definition;
}

} // namespace

void AddLampsMap(ResourceTree& tree);

void AddVehicles(ResourceTree& tree) {
    AddLampsMap(tree);
    for (const Vehicle& vehicle : Vehicles) {
        tree.Add(ModelAddress(fmt::format("Vehicles/Models/{}", vehicle.Name)),
                 BuildVehicle(vehicle.Name, vehicle.Shape));
        DefinitionsFile(tree, "vehicles")["cars"][std::to_string(vehicle.Id)] = DefinitionOf(vehicle);
    }
}

} // namespace Drovik::Sandbox
