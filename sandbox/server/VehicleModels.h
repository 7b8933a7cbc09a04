#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

namespace Drovik::Sandbox {

/// What decides where a vehicle may be put: on a road, behind a truck or in the water.
enum class VehicleKind { Car, Trailer, Boat };

struct VehicleModel {
    int32_t Id;
    VehicleKind Kind;
};

/// The sandbox's vehicles, by the type of their definition.
namespace VehicleModels {

constexpr int32_t Saloon = 400, Coupe = 401, Truck = 402, Trailer = 403, Dinghy = 404, Jetmax = 405, Reefer = 406;

constexpr VehicleModel All[]{
    {Saloon, VehicleKind::Car},      {Coupe, VehicleKind::Car},   {Truck, VehicleKind::Car},
    {Trailer, VehicleKind::Trailer}, {Dinghy, VehicleKind::Boat}, {Jetmax, VehicleKind::Boat},
    {Reefer, VehicleKind::Boat},
};

inline std::optional<VehicleKind> KindOf(int32_t model) {
    const auto found = std::ranges::find(All, model, &VehicleModel::Id);
    return found == std::end(All) ? std::nullopt : std::optional(found->Kind);
}

} // namespace VehicleModels
} // namespace Drovik::Sandbox
