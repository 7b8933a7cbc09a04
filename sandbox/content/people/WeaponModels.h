#pragma once

#include "sandbox/content/people/Holds.h"

#include <string>

namespace Drovik::Sandbox {

/// A gun's parts along its barrel, in metres from the grip; what is 0 is left out.
struct GunShape {
    float Muzzle;         ///< the barrel's end, where the child "Shot" is
    float Bore;           ///< the barrel's radius
    float Receiver;       ///< the body's end ahead of the grip
    float Stock;          ///< how far behind the grip the butt reaches
    float Magazine;       ///< its depth below the body
    float Silencer;       ///< its length at the muzzle
    float Height = 0.04f; ///< of the body, from its bottom at the grip
    uint32_t Metal = 0x2b2d31, Furniture = 0x2b2d31;
};

/// Guns hold `hold` and have a child "Shot" at the muzzle, which looks along the barrel.
std::string BuildGun(std::string_view name, Hold hold, const GunShape& shape);
std::string BuildCamera(std::string_view name);

/// A swung weapon points ahead of a hanging hand, and has a child "HitBox" with a trigger around its striking part.
struct SwungShape {
    float Handle;    ///< from the grip to where it strikes
    float Length;    ///< from the grip to its tip
    Vector2 Section; ///< of the striking part, in the hand's x and y; a round one is as wide in y as in x
    uint32_t Grip, Head;
    bool Round; ///< turned, rather than a blade
};

std::string BuildSwung(std::string_view name, const SwungShape& shape);
std::string BuildKnuckles(std::string_view name);

} // namespace Drovik::Sandbox
