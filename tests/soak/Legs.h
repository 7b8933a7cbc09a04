#pragma once

#include "Pilot.h"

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

/// A leg's length, after the first minute; in that one each player goes through every leg briefly, so that all
/// there is to load has been loaded before memory is judged.
constexpr int LegSeconds = 12;
constexpr int WarmUpSeconds = 60;

/// Where a player is in its legs.
struct Moment {
    const Leg& Current;
    int Second; ///< of the leg, from 0
};

/// Walking (and talking while walking), fighting, swimming and driving every kind of vehicle that can be driven, with
/// the kinds spread out so that a short run sees many of them. Each player goes through them in turn; an activity is
/// one more row.
const std::vector<Leg>& Legs();

/// Whether a client drives vehicles of that model: it doesn't drive trailers, nor the tram.
bool IsDriven(int32_t model);

/// What the player that starts `offset` legs along does in that second of the soak.
Moment MomentOf(size_t offset, int second);

} // namespace Drovik::Soak
