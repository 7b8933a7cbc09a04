#pragma once

#include <cstdint>
#include <string_view>

/// The tuning parts that a server can put on the sandbox's cars, by the ids of their definitions. A name begins with
/// the prefix of the slot that the client puts it in.
namespace Drovik::Sandbox::TuningParts {

struct Part {
    int32_t Id;
    std::string_view Name;
    std::string_view Slot; ///< parts of one slot replace each other
};

constexpr int32_t WingSpoiler = 1900, LipSpoiler = 1901, HoodScoop = 1902, RoofScoop = 1903, LeftSkirt = 1904,
                  RightSkirt = 1905, TwinExhaust = 1906, StarWheels = 1907, FrontBumper = 1908, RearBumper = 1909;

constexpr Part All[]{
    {WingSpoiler, "spl_wing", "spl"},   {LipSpoiler, "spl_lip", "spl"},      {HoodScoop, "bnt_scoop", "bnt"},
    {RoofScoop, "rf_scoop", "rf"},      {LeftSkirt, "wg_l_skirt", "wg_l"},   {RightSkirt, "wg_r_skirt", "wg_r"},
    {TwinExhaust, "exh_twin", "exh"},   {StarWheels, "wheel_star", "wheel"}, {FrontBumper, "fbmp_sport", "fbmp"},
    {RearBumper, "rbmp_sport", "rbmp"},
};

} // namespace Drovik::Sandbox::TuningParts
