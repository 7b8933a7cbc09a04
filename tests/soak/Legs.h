#pragma once

#include "tests/soak/Pilot.h"

#include <functional>

namespace Drovik::Soak {

/// One thing that a player does for a while.
struct Leg {
    std::string Name;
    std::function<void(Pilot&)> Begin;
    /// Called once a second of the leg, with that second's number from 0.
    std::function<void(Pilot&, int second)> EverySecond;
    std::function<void(Pilot&)> End;
};

constexpr int LegSeconds = 12;

/// Walking, fighting, swimming and driving every kind of vehicle that can be driven, with the kinds spread out so that
/// a short run sees many of them. Each player goes through them in turn; an activity is one more row.
const std::vector<Leg>& Legs();

} // namespace Drovik::Soak
