/*
 * Reads a placement file and turns its entries into items of the world stream. `LoadFile` goes
 * through the map objects and then the water, and awaits the load balancer before each entry so
 * that a big file is spread over time. The items are handed over as they are made; nothing is kept
 * here.
 */
#include "game/world/objects/Placements.h"

#include "game/data/DataFile.h"
#include "game/data/definitions/DefinitionDatabase.h"
#include "game/services/MainThreadLoadBalance.h"
#include "game/world/objects/MapObjectPlace.h"
#include "game/world/stream/WorldStream.h"
#include "game/world/water/WaterPlane.h"

namespace Drovik::Placements {
namespace {

constexpr float DrawDistanceScale = 3;

Vector3 ReadVector(const Json& object) {
    return {Read<float>(object, "x"), Read<float>(object, "y"), Read<float>(object, "z")};
}

void AddObject(const Json& entry) {
    const auto* definition = DefinitionDatabase::Get<ObjectDefinition>(Read<int>(entry, "id"));
    // An entry whose model has no definition is skipped, and the rest of the file still loads.
    if (!definition)
        return;

    // The class is chosen here because the barrier's extra tilt is added when its scene object is
    // created; `Rotation` keeps the file's value.
    const auto object = definition->ID == Barrier::ModelID
                            ? std::make_shared<Barrier>(*definition, DrawDistanceScale)
                            : std::make_shared<MapObjectPlace>(*definition, DrawDistanceScale);
    const Quaternion rotation(Read<float>(entry, "rw"), Read<float>(entry, "rx"), Read<float>(entry, "ry"),
                              Read<float>(entry, "rz"));
    // Numbers written out as text rarely make an exact unit quaternion, so it is normalised.
    object->SetPose({ReadVector(entry), Math::Normalize(rotation)});
    object->Interior = Read<uint8_t>(entry, "interior");
    // Scale is optional and stays 1 without it.
    if (const Json* scale = FindMember(entry, "scale"))
        object->Scale = ReadVector(*scale);
    WorldStream::AddItem(object, false);
}

/// A corner on the map's edge is carried out to where the open ocean begins.
WaterPlane::Point ReadWaterPoint(const Json& entry) {
    constexpr float MapEdge = 3000, OceanEdge = 3075, Tolerance = 0.1f;

    WaterPlane::Point point{ReadVector(entry),
                            {Read<float>(entry, "directionX"), Read<float>(entry, "directionY")},
                            Read<float>(entry, "wavesHeight")};
    for (float* coordinate : {&point.Position.x, &point.Position.z}) {
        // A coordinate of 2999.95 becomes 3075 and -3000 becomes -3075, while 2999 stays. One
        // beyond the edge gives a negative difference and is moved to 3075 as well. The height, y,
        // is left alone.
        if (MapEdge - std::abs(*coordinate) < Tolerance) {
            *coordinate = Math::Sign(*coordinate) * OceanEdge;
            // The corner now meets the ocean, so it takes the ocean's waves too.
            point.WavesHeight = WaterPlane::OceanWavesHeight;
        }
    }
    return point;
}

void AddWater(const Json& entry) {
    const Json& points = ArrayMember(entry, "points");
    WaterPlane::Corners corners;
    // Too few points make no plane; points beyond the number of corners are ignored.
    if (points.size() < corners.size())
        return;
    for (size_t i = 0; i < corners.size(); ++i)
        corners[i] = ReadWaterPoint(points[i]);
    WorldStream::AddItem(std::make_shared<WaterPlane>(Read<int>(entry, "flags"), corners), false);
}

} // namespace

// The name is taken by value because a coroutine can outlive its caller's string.
Engine::Task<> LoadFile(std::string name) {
    const auto file = co_await LoadDataFile("Assets/Data/Placements/" + name + ".json");
    for (const auto& [key, add] : {std::pair{"inst", &AddObject}, {"water", &AddWater}}) {
        // Either list may be missing from a file.
        if (!FindMember(file->Root, key))
            continue;
        // The entries are references into `file`, which the coroutine holds across the waits.
        for (const Json& entry : ArrayMember(file->Root, key)) {
            co_await MainThreadLoadBalance::Update();
            add(entry);
        }
    }
}

} // namespace Drovik::Placements
