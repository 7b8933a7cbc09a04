#pragma once

#include "engine/physics/geometry/Shape.h"

#include <optional>

/// Exact tests of one shape against another. Bullet's own round off corners by a margin, and its sweeps stop
/// centimetres short. Safe on any thread.
namespace Drovik::Engine::Geometry {

struct Hit {
    double Distance = 0;
    Point Position;
    Point Normal;
    Point FaceNormal;
};

enum class StartInside { Ignore, Report };

std::optional<Hit> Raycast(const Point& origin, const Sweep& sweep, const Shape& target);
/// `moving` is convex.
std::optional<Hit> Cast(const Shape& moving, const Sweep& sweep, const Shape& target, StartInside startInside);

/// False for two concave shapes.
bool Overlap(const Shape& a, const Shape& b);
/// The shortest move that takes a capsule out of `target`; zero if it is clear of it.
Point PushOut(const Shape& capsule, const Shape& target);
Point ClosestPoint(const Shape& convex, const Point& point);

} // namespace Drovik::Engine::Geometry
