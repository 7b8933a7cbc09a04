#pragma once

#include "engine/physics/geometry/Shape.h"

namespace Drovik::Engine::Geometry {

/// How the hulls of two convex shapes lie to each other, not counting their radii.
struct Separation {
    double Distance = 0; ///< 0 if they meet, and then the rest means nothing
    Point Normal;        ///< from the second towards the first
    Point OnSecond;      ///< its point that is nearest to the first
};

/// By the Gilbert-Johnson-Keerthi method, with `first` moved by `shift`.
Separation Separate(const Shape& first, const Shape& second, const Point& shift = {});

} // namespace Drovik::Engine::Geometry
