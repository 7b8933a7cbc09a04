/*
 * Fills each kind of definition from its JSON entry and works out where its model lies. Parse has
 * to run before SetModelAssetPath, which builds the address from the category, the name and,
 * depending on the kind, the qualities and the catalog. A value read without a default is
 * required, and the optional ones fall back to the defaults given here or in the class.
 */
#include "game/data/definitions/Definitions.h"

#include "game/data/animations/Animations.h"
#include "game/services/AssetLoaderEx.h"

namespace Drovik {
namespace {

VehicleType ParseVehicleType(std::string_view name) {
    using enum VehicleType;
    constexpr std::pair<std::string_view, VehicleType> Types[]{
        {"bike", Motorbike},  {"quad", Quad}, {"bmx", Bike},    {"plane", Airplane},
        {"heli", Helicopter}, {"boat", Boat}, {"train", Train}, {"trailer", Trailer},
    };
    // A name outside the table, a plain car's among them, gives Automobile, so a misspelt type
    // passes without an error.
    const auto found = std::ranges::find(Types, name, [](const auto& row) { return row.first; });
    return found == std::end(Types) ? Automobile : found->second;
}

Definitions::EngineSoundConfig ParseEngineSound(const Json& value) {
    // The short form gives just the group, and the aggressive scale and the pitch keep their
    // defaults of 0 and 1.
    if (!value.is_object())
        return {.Group = AsText(value)};
    Definitions::EngineSoundConfig sound;
    if (const Json* group = FindMember(value, "group"))
        sound.Group = As<std::string>(*group);
    sound.Aggressive = Read(value, "aggressive", sound.Aggressive);
    sound.Pitch = Read(value, "pitch", sound.Pitch);
    return sound;
}

} // namespace

void ObjectDefinition::Parse(const Json& entry) {
    Name = Read<std::string>(entry, "model");
    Category = Read<std::string>(entry, "category");
    DrawDistance = Read<uint16_t>(entry, "drawDistance");
    Flags = Read<ObjectFlags>(entry, "flags");
    CollisionDistance = Read(entry, "collisionDistance", DefaultCollisionDistance);
    TexturesPath = Read<std::string>(entry, "textures", {});
    StartTime = Read(entry, "startTime", AnyHour);
    EndTime = Read(entry, "endTime", AnyHour);
    if (FindMember(entry, "collision")) {
        CollisionPath = Read<std::string>(entry, "collision");
        // Name and Category must be set by now, since the address uses them: category "Town", name
        // "wall" and collision "a" give Assets/Models/Town/Collision/a/wall.glb.
        SetCollisionAssetPath();
        // A collision that is named but has no file leaves the path set and HasCollision false.
        HasCollision = AssetLoaderEx::IsResourceExists(CollisionAssetPath);
    }
    ParseQualities(entry);
}

void ObjectDefinition::SetModelAssetPath() {
    BaseDefinition::SetModelAssetPath("/Models");
}

void ObjectDefinition::SetCollisionAssetPath() {
    CollisionAssetPath = AddressIn("/Collision/" + CollisionPath);
}

void VehicleModsDefinition::Parse(const Json& entry) {
    ObjectDefinition::Parse(entry);
    Catalog = Read<std::string>(entry, "catalog");
}

void VehicleModsDefinition::SetModelAssetPath() {
    // The quality comes before the catalog: with quality "High" and catalog "x" the folder is
    // /High Quality/x, and without qualities just /x.
    BaseDefinition::SetModelAssetPath("", "/" + Catalog);
}

void VehicleDefinition::Parse(const Json& entry) {
    Type = ParseVehicleType(Read<std::string>(entry, "type"));
    Name = Read<std::string>(entry, "model");
    Category = "Vehicles";
    Handling = Read<std::string>(entry, "handling");
    AnimGroup = Read<std::string>(entry, "animGroup");
    if (AnimGroup == "coach")
        AnimGroup = "null"; // the name of the ordinary car's group
    Class = Read<std::string>(entry, "class");
    const Json& wheelScale = ObjectMember(entry, "wheelScale");
    FrontWheelSize = Read<float>(wheelScale, "front");
    RearWheelSize = Read<float>(wheelScale, "rear");
    ParseQualities(entry);
    if (const Json* sound = FindMember(entry, "engineSounds"))
        EngineSound = ParseEngineSound(*sound);
    // Only this one feature is recognised; other names in the list are ignored.
    if (FindMember(entry, "features") && std::ranges::count(ArrayMember(entry, "features"), "TruckSaddle", AsText) > 0)
        Features.insert(VehicleFeatures::TruckSaddle);
}

void VehicleDefinition::SetModelAssetPath() {
    BaseDefinition::SetModelAssetPath("/Models");
}

void PedDefinition::Parse(const Json& entry) {
    Name = Read<std::string>(entry, "model");
    Category = "Peds";
    TexturesPath = Read<std::string>(entry, "textures");
    // This keeps the address of the style that GetStyle returns, so the styles have to be loaded
    // before a ped is parsed and stay in place afterwards.
    WalkStyle = &Animations::WalkStyles().GetStyle(Read<std::string>(entry, "walkStyle", "civi"));
}

void PedDefinition::SetModelAssetPath() {
    ModelAssetPath = AddressIn("");
}

void WeaponDefinition::Parse(const Json& entry) {
    Name = Read<std::string>(entry, "name");
    Category = "Weapons";
    TexturesPath = Read<std::string>(entry, "textures");
    DrawDistance = Read<uint16_t>(entry, "drawDistance");
    AmmoInClip = Read<uint8_t>(entry, "ammoInClip", 0);
}

void WeaponDefinition::SetModelAssetPath() {
    ModelAssetPath = AddressIn("");
}

} // namespace Drovik
