/*
 * Converts vectors and poses between the engine's types and Bullet's, in both directions.
 */
#pragma once

#include "engine/math/Pose.h"

#include <LinearMath/btTransform.h>

namespace Drovik::Engine {

inline btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}

inline btTransform ToBullet(const Pose& pose) {
    const Quaternion& q = pose.Rotation;
    // Bullet's constructor takes w last, while the engine's quaternion takes it first, as
    // `FromBullet` shows.
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(pose.Position));
}

inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline Pose FromBullet(const btTransform& transform) {
    const btQuaternion q = transform.getRotation();
    return {FromBullet(transform.getOrigin()), Math::Normalize(Quaternion(q.w(), q.x(), q.y(), q.z()))};
}

} // namespace Drovik::Engine
