#pragma once

#include "sandbox/content/vehicles/VehicleIds.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace Drovik::Sandbox {

/// What decides where a vehicle may be put: on a road, behind a truck, in the water, or where it can take off.
enum class VehicleKind { Car, Trailer, Boat, Helicopter, Aeroplane };

struct VehicleModel {
    int32_t Id;
    VehicleKind Kind;
};

/// The sandbox's vehicles, by the type of their definition.
namespace VehicleModels {

using namespace VehicleIds;

constexpr VehicleModel All[]{
    {Saloon, VehicleKind::Car},
    {Coupe, VehicleKind::Car},
    {Truck, VehicleKind::Car},
    {Trailer, VehicleKind::Trailer},
    {Dinghy, VehicleKind::Boat},
    {Jetmax, VehicleKind::Boat},
    {Reefer, VehicleKind::Boat},
    {Bmx, VehicleKind::Car},
    {Motorbike, VehicleKind::Car},
    {Quad, VehicleKind::Car},
    {Helicopter, VehicleKind::Helicopter},
    {Aeroplane, VehicleKind::Aeroplane},
    {Tram, VehicleKind::Car},
};

inline std::optional<VehicleKind> KindOf(int32_t model) {
    const auto found = std::ranges::find(All, model, &VehicleModel::Id);
    return found == std::end(All) ? std::nullopt : std::optional(found->Kind);
}

} // namespace VehicleModels
} // namespace Drovik::Sandbox
