/*
 * Carries points and poses between a frame and the space around it: `*` turns and then moves
 * outward, `ToLocal` undoes the move first and the turn second, which needs `Rotation` to be of
 * unit length.
 */
#pragma once

#include "engine/math/Rotation.h"

namespace Drovik {

/// A position and a rotation: a frame without scale.
struct Pose {
    Vector3 Position;
    Quaternion Rotation;

    Vector3 operator*(const Vector3& local) const { return Position + Rotation * local; }
    Pose operator*(const Pose& local) const { return {*this * local.Position, Rotation * local.Rotation}; }
    bool operator==(const Pose&) const = default;

    Vector3 ToLocal(const Vector3& point) const { return Math::Inverse(Rotation) * (point - Position); }
    Pose ToLocal(const Pose& pose) const { return {ToLocal(pose.Position), Math::Inverse(Rotation) * pose.Rotation}; }
};

} // namespace Drovik
