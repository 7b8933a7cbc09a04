/*
 * Sorts a vehicle model's materials by name into groups of slots, one group for each visual type,
 * and turns part types into door and seat numbers. `GetMaterials` goes through the renderers below
 * an object, has `TypeOf` look each material's name up in one table, and appends to the caller's
 * list, so several objects can be gathered into the same list. The index functions keep no state
 * and rest on the part enum alone.
 */
#include "game/data/models/VehicleModelData.h"

namespace Drovik {
namespace {

using Part = VehicleModelData::TransformComponentType;
using Visual = VehicleModelData::VisualComponentType;

struct MaterialName {
    std::string_view Text;
    Visual Type;
    bool IsPrefix = false;
};

constexpr MaterialName MaterialNames[]{
    {"First Color", Visual::FirstColor},
    {"First Color Texture", Visual::FirstColor},
    {"Second Color", Visual::SecondColor},
    {"Second Color Texture", Visual::SecondColor},
    {"Brake Lights", Visual::BrakeLights},
    {"lob_steklo", Visual::FrontGlass},
    {"pered_steklo", Visual::SideGlass},
    {"zad_steklo", Visual::BackGlass},
    {"dm_no", Visual::LicensePlate},
    {"leftflash", Visual::LeftFlash},
    {"rightflash", Visual::RightFlash},
    {"Remap", Visual::FirstColor, true},
    {"Head Left Lights", Visual::HeadLeftLights, true},
    {"Head Right Lights", Visual::HeadRightLights, true},
};

Visual TypeOf(const Engine::Material& material) {
    for (const auto& [text, type, isPrefix] : MaterialNames) {
        // Case counts. "Remap_1" is a `FirstColor` by its prefix, while "First Color 2" matches no
        // entry and ends as `None`.
        if (isPrefix ? material.Name.starts_with(text) : material.Name == text)
            return type;
    }
    return Visual::None;
}

} // namespace

int VehicleModelData::GetDoorIndex(Part type) {
    // Needs the four doors to stay neighbours in the enum, in this order: `LeftFrontDoor` gives 0
    // and `RightRearDoor` 3.
    const bool isDoor = type >= Part::LeftFrontDoor && type <= Part::RightRearDoor;
    return isDoor ? static_cast<int>(type) - static_cast<int>(Part::LeftFrontDoor) : -1;
}

uint8_t VehicleModelData::GetSeatIndex(VehicleType vehicleType, Part componentType) {
    const bool seatsInLine = vehicleType == VehicleType::Motorbike || vehicleType == VehicleType::Quad ||
                             vehicleType == VehicleType::Bike || vehicleType == VehicleType::Boat;
    if (componentType == Part::FrontSeat)
        return seatsInLine ? 0 : 1;
    if (componentType == Part::BackSeat)
        return seatsInLine ? 1 : 3;
    return NoSeat;
}

void VehicleModelData::GetMaterials(const Engine::SceneObject& target, std::vector<VisualComponentData>& visuals) {
    for (Engine::MeshRenderer* renderer : target.GetAllInChildren<Engine::MeshRenderer>()) {
        for (int slot = 0; slot < std::ssize(renderer->Materials()); ++slot) {
            // A slot may have no material; it is skipped like one with an unknown name.
            const auto& material = renderer->MaterialAt(slot);
            const Visual type = material ? TypeOf(*material) : Visual::None;
            if (type == Visual::None)
                continue;
            // Keeps one entry per type: a second "Brake Lights" slot joins the entry that the
            // first one made.
            const auto entry = std::ranges::find(visuals, type, &VisualComponentData::Type);
            if (entry == visuals.end())
                visuals.push_back({type, {{renderer, slot}}});
            else
                entry->Materials.push_back({renderer, slot});
        }
    }
}

} // namespace Drovik
