/*
 * Describes boxes by their two corners and rays by origin and direction. Points are handled as
 * boxes of zero size, so they share the box tests.
 */
#pragma once

#include "engine/math/Vector.h"

namespace Drovik {

/// A box along the axes. It starts empty: the first point that it takes in is all of it.
struct Bounds {
    Vector3 Min{Math::Infinity};
    Vector3 Max{-Math::Infinity};

    static Bounds FromCenter(const Vector3& center, const Vector3& size) {
        return {center - size / 2.f, center + size / 2.f};
    }

    // Testing x is enough for a box grown from empty, whose axes are filled together.
    bool IsEmpty() const { return Min.x > Max.x; }
    Vector3 Center() const { return (Min + Max) / 2.f; }
    Vector3 Size() const { return Max - Min; }
    Vector3 Extents() const { return Size() / 2.f; }

    void Encapsulate(const Vector3& point) { Encapsulate(Bounds{point, point}); }
    void Encapsulate(const Bounds& other) {
        Min = glm::min(Min, other.Min);
        Max = glm::max(Max, other.Max);
    }

    Vector3 ClosestPoint(const Vector3& point) const { return glm::min(glm::max(point, Min), Max); }
    bool Contains(const Vector3& point) const { return Intersects({point, point}); }
    bool Intersects(const Bounds& other) const {
        // Boxes that merely touch intersect. An empty one meets no finite box.
        return glm::all(glm::lessThanEqual(Min, other.Max)) && glm::all(glm::lessThanEqual(other.Min, Max));
    }

    /// The box around this one's image.
    Bounds Transformed(const Matrix4& matrix) const {
        // The center of an empty box would be infinity minus infinity, which is NaN.
        if (IsEmpty())
            return {};
        // Absolute values add up each axis's reach: a 2 by 4 by 6 box turned a quarter about z
        // becomes 4 by 2 by 6.
        const glm::mat3 spread(glm::abs(Vector3(matrix[0])), glm::abs(Vector3(matrix[1])),
                               glm::abs(Vector3(matrix[2])));
        return FromCenter(Vector3(matrix * Vector4(Center(), 1)), spread * Size());
    }
};

struct Ray {
    Vector3 Origin;
    Vector3 Direction{0, 0, 1}; ///< of unit length

    Vector3 PointAt(float distance) const { return Origin + Direction * distance; }
};

} // namespace Drovik
