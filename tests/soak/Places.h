#pragma once

#include "engine/math/Vector.h"

#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace Drovik::Soak {

/// Where a client sees each player, by id, in the client's axes.
using Places = std::map<uint16_t, Vector3>;

/// The last report of places in a client's output; nothing if it has none. A place that doesn't read as three finite
/// numbers is left out.
std::optional<Places> LastPlaces(std::string_view output);

/// How far apart two clients may see one player, in metres: a remote player further off than this is put in its
/// place at once, so anything within it is the ordinary pull of following.
constexpr float MostHorizontalGap = 2, MostVerticalGap = 1;

struct Gap {
    uint16_t Player;
    float Horizontal, Vertical; ///< metres
};

/// The players that both see but too far apart.
std::vector<Gap> Disagreements(const Places& one, const Places& other);

} // namespace Drovik::Soak
