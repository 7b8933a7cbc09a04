#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Drovik::Network::Protocol {

constexpr int32_t Number = 4057;
constexpr std::string_view Version = "0.3.7-R3";
/// Sent with the join request and the login.
constexpr uint8_t Mod = 1;

// clang-format off
/// The damage of one hit, by weapon index.
constexpr std::array<float, 44> WeaponDamage{
     5,  5,  5,  5,  5,  5,  5,  5,  5,  5, //  0
     5,  5,  5,  5,  5,  5, 75,  0, 75,  0, // 10
     0,  0, 25, 10, 45, 40, 10, 10, 10, 10, // 20
    10, 10, 20, 45, 45, 75, 75,  5, 70, 75, // 30
     0,  1,  5,  0,                         // 40
};
// clang-format on

} // namespace Drovik::Network::Protocol
