/*
 * Attaches game components to a model's objects from JSON fields. RegisterModelData ties each
 * component's name to a function that gets the object, the fields and the model's nodes. Three of
 * these functions turn type names into enumerators, or node numbers into references to nodes,
 * renderers and lights, and then add the finished component. The fourth needs only the address of
 * a ground material.
 */
#include "game/data/models/ModelData.h"

#include "engine/model/Model.h"
#include "game/data/configs/GroundMaterial.h"
#include "game/data/models/LightModelData.h"
#include "game/data/models/PedModelData.h"
#include "game/data/models/VehicleModelData.h"
#include "game/physics/AirplaneCompanions.h"

namespace Drovik {
namespace {

using Engine::ModelNodes;
using Engine::SceneObject;

// Each in the order of its enumeration.
constexpr std::string_view BoneNames[]{
    "Root",          "Pelvis",        "LeftUpperLeg", "LeftLowerLeg",  "RightUpperLeg", "RightLowerLeg",
    "LeftToe",       "RightToe",      "UpperSpine",   "LowerSpine",    "Neck",          "Head",
    "LeftUpperArm",  "RightUpperArm", "LeftLowerArm", "RightLowerArm", "LeftHand",      "RightHand",
    "LeftFoot",      "RightFoot",     "LeftClavicle", "RightClavicle", "RightFinger",   "LeftFinger",
    "RightFinger01", "LeftFinger01",  "Jaw",          "Belly",         "LeftBreast",    "RightBreast",
    "LeftBrow",      "RightBrow"};
// A new enumerator needs its name at the same position, or the names after it map to the wrong
// values.
constexpr std::string_view VisualNames[]{"None",           "FirstColor",      "SecondColor", "BrakeLights",
                                         "HeadLeftLights", "HeadRightLights", "FrontGlass",  "SideGlass",
                                         "BackGlass",      "LicensePlate",    "LeftFlash",   "RightFlash"};
constexpr std::string_view PartNames[]{"None",
                                       "Chassis",
                                       "LeftFrontDoor",
                                       "RightFrontDoor",
                                       "LeftRearDoor",
                                       "RightRearDoor",
                                       "FrontSeat",
                                       "BackSeat",
                                       "Exhaust",
                                       "ExhaustGood",
                                       "Bonnet",
                                       "Boot",
                                       "LeftFrontWheel",
                                       "RightFrontWheel",
                                       "LeftBackWheel",
                                       "RightBackWheel",
                                       "LeftMiddleWheel",
                                       "RightMiddleWheel",
                                       "FrontWheel",
                                       "RearWheel",
                                       "Misc",
                                       "Hookup",
                                       "HeadLights",
                                       "TailLights",
                                       "SpoilerUpgrade",
                                       "WingLeftUpgrade",
                                       "WingRightUpgrade",
                                       "RoofUpgrade",
                                       "BonnetUpgrade",
                                       "FrontBumper",
                                       "FrontBumperGood",
                                       "FrontBumperDamaged",
                                       "RearBumper",
                                       "RearBumperGood",
                                       "RearBumperDamaged",
                                       "ExtraHeadLights",
                                       "ExtraTailLights"};

// Finds the name in the table and casts its position to the enumerator: "Chassis" stands at 1 in
// PartNames, so it becomes the part with the value 1. A name that isn't in the table throws, so
// the cast never sees a position past its end.
template <class Enum>
Enum ReadType(const Json& entry, std::span<const std::string_view> names) {
    const auto name = Read<std::string>(entry, "Type");
    const auto found = std::ranges::find(names, name);
    if (found == names.end())
        throw Error("Unknown type \"{}\"", name);
    return static_cast<Enum>(found - names.begin());
}

/// A list that is left out is empty.
std::span<const Json> List(const Json& fields, std::string_view key) {
    // The span refers into the JSON, so it holds only as long as the fields do. A key that is
    // present must be an array.
    return FindMember(fields, key) ? ArrayMember(fields, key).get_ref<const Json::array_t&>() : std::span<const Json>();
}

std::vector<MaterialSlot> ReadSlots(const Json& fields, const ModelNodes& nodes) {
    std::vector<MaterialSlot> slots;
    for (const Json& entry : List(fields, "Materials")) {
        auto& renderer = nodes.ComponentAt<Engine::MeshRenderer>(Read<int>(entry, "Renderer"));
        const int index = Read<int>(entry, "Index");
        // A slot that holds no material is left out, so the result can be shorter than the list
        // and its positions needn't match it.
        if (renderer.MaterialAt(index))
            slots.push_back({renderer, index});
    }
    return slots;
}

// Serves both vehicle parts and ped bones. Entry must have a member Type and be built from a type
// and a node, in that order. The names must be the table of that type's enumeration, which the
// compiler can't check.
template <class Entry>
std::vector<Entry> ReadNamedNodes(std::span<const Json> list, std::span<const std::string_view> names,
                                  const ModelNodes& nodes) {
    std::vector<Entry> entries;
    for (const Json& entry : list)
        entries.push_back({ReadType<decltype(Entry::Type)>(entry, names), nodes.At(Read<int>(entry, "Transform"))});
    return entries;
}

// Each reads all its fields first, so that a bad one leaves no half-filled component behind.

void AddVehicleData(SceneObject& object, const Json& fields, const ModelNodes& nodes) {
    auto transforms =
        ReadNamedNodes<VehicleModelData::TransformComponentData>(List(fields, "Transforms"), PartNames, nodes);
    // Each visual pairs one type with its own list of slots, which ReadSlots takes from the
    // visual's entry rather than from the component's fields.
    std::vector<VehicleModelData::VisualComponentData> visuals;
    for (const Json& entry : List(fields, "Visuals"))
        visuals.push_back(
            {ReadType<VehicleModelData::VisualComponentType>(entry, VisualNames), ReadSlots(entry, nodes)});

    // From here on nothing reads JSON; the finished lists are only moved in.
    auto& data = object.Add<VehicleModelData>();
    data.Transforms = std::move(transforms);
    data.Visuals = std::move(visuals);
}

void AddPedData(SceneObject& object, const Json& fields, const ModelNodes& nodes) {
    auto bones = ReadNamedNodes<PedBoneData>(List(fields, "Bones"), BoneNames, nodes);
    object.Add<PedModelData>().Bones = std::move(bones);
}

void AddLightData(SceneObject& object, const Json& fields, const ModelNodes& nodes) {
    // The slots sit directly in the component's own fields here, beside the lights, so there is no
    // entry to step into.
    std::vector<MaterialSlot> materials = ReadSlots(fields, nodes);
    std::vector<Engine::Ref<Engine::Light>> lights;
    // Each element is a bare node number, and the light is the one found at that node.
    for (const Json& node : List(fields, "Lights"))
        lights.emplace_back(nodes.ComponentAt<Engine::Light>(As<int>(node)));

    auto& data = object.Add<LightModelData>();
    data.Lights = std::move(lights);
    data.Materials = std::move(materials);
}

void AddGroundMaterial(SceneObject& object, const Json& fields, const ModelNodes&) {
    // The address is read before Add starts to build the component, so a missing one throws with
    // nothing added. The preset's constructor then asks for the material's load.
    object.Add<GroundMaterialPreset>(Read<std::string>(fields, "GroundMaterial"));
}

} // namespace

void RegisterModelData() {
    Engine::Model::RegisterComponent("VehicleModelData", AddVehicleData);
    Engine::Model::RegisterComponent("PedModelData", AddPedData);
    Engine::Model::RegisterComponent("LightModelData", AddLightData);
    // Registered for the Collision parts, unlike the three above, since the preset belongs beside
    // a collider.
    Engine::Model::RegisterComponent("GroundMaterialPreset", AddGroundMaterial, Engine::Model::Parts::Collision);
    Kestova::RegisterAirplaneCompanions();
}

} // namespace Drovik
