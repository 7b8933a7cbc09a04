#include "engine/physics/geometry/ConvexDistance.h"

namespace Drovik::Engine::Geometry {
namespace {

constexpr int MaxIterations = 48;
constexpr double Tolerance = 1e-10; ///< metres
constexpr double Flatness = 1e-18;  ///< a simplex whose squared sine is below this has lost a dimension

/// A point of the difference of the two hulls, and the point of the second that made it.
struct Vertex {
    Point Difference;
    Point OnSecond;
};

struct Simplex {
    std::array<Vertex, 4> Vertices;
    int Count = 0;
    Vertex Nearest; ///< its point that is nearest to the origin

    double SqrDistance() const { return glm::dot(Nearest.Difference, Nearest.Difference); }
};

/// The weights of the vertices at the origin's projection onto the simplex's line, plane or space; zeros if it is flat.
glm::dvec4 Weights(const Simplex& simplex) {
    if (simplex.Count == 1)
        return {1, 0, 0, 0};
    const Point& a = simplex.Vertices[0].Difference;
    const Point u = simplex.Vertices[1].Difference - a;
    const double uu = glm::dot(u, u);
    if (simplex.Count == 2) {
        const double t = uu > 0 ? -glm::dot(a, u) / uu : 0;
        return {1 - t, t, 0, 0};
    }

    const Point v = simplex.Vertices[2].Difference - a;
    const Point normal = glm::cross(u, v);
    const double nn = glm::dot(normal, normal);
    // A triangle is solved as a tetrahedron whose third edge is its normal.
    const Point w = simplex.Count == 3 ? normal : simplex.Vertices[3].Difference - a;
    const double volume = glm::dot(normal, w);
    if (nn <= Flatness * uu * glm::dot(v, v) || volume * volume <= Flatness * nn * glm::dot(w, w))
        return {};
    const double s = -glm::dot(a, glm::cross(v, w)) / volume;
    const double t = -glm::dot(a, glm::cross(w, u)) / volume;
    const double r = simplex.Count == 3 ? 0 : -glm::dot(a, normal) / volume;
    return {1 - s - t - r, s, t, r};
}

/// The smallest part of the simplex that holds its point nearest to the origin.
Simplex Reduce(Simplex simplex) {
    const glm::dvec4 weights = Weights(simplex);
    std::optional<Simplex> best;
    for (int dropped = 0; dropped < simplex.Count; ++dropped) {
        if (!(weights[dropped] <= 0))
            continue;
        Simplex side = simplex;
        side.Vertices[dropped] = side.Vertices[--side.Count];
        side = Reduce(side);
        if (!best || side.SqrDistance() < best->SqrDistance())
            best = side;
    }
    if (best)
        return *best;

    simplex.Nearest = {};
    for (int i = 0; i < simplex.Count; ++i) {
        simplex.Nearest.Difference += simplex.Vertices[i].Difference * weights[i];
        simplex.Nearest.OnSecond += simplex.Vertices[i].OnSecond * weights[i];
    }
    return simplex;
}

} // namespace

Separation Separate(const Shape& first, const Shape& second, const Point& shift) {
    const auto farthestAgainst = [&](const Point& direction) {
        const Point onSecond = second.Support(direction);
        return Vertex{first.Support(-direction) + shift - onSecond, onSecond};
    };

    const Vertex start = farthestAgainst(first.Origin + shift - second.Origin);
    Simplex simplex{{start}, 1, start};
    for (int iteration = 0; iteration < MaxIterations; ++iteration) {
        const double distance = std::sqrt(simplex.SqrDistance());
        if (simplex.Count == 4 || distance <= Tolerance)
            return {};
        const Vertex next = farthestAgainst(simplex.Nearest.Difference);
        if (distance - glm::dot(next.Difference, simplex.Nearest.Difference) / distance <= Tolerance)
            break;

        Simplex grown = simplex;
        grown.Vertices[grown.Count++] = next;
        grown = Reduce(grown);
        if (!(grown.SqrDistance() < simplex.SqrDistance()))
            break;
        simplex = grown;
    }
    const double distance = std::sqrt(simplex.SqrDistance());
    return {distance, simplex.Nearest.Difference / distance, simplex.Nearest.OnSecond};
}

} // namespace Drovik::Engine::Geometry
