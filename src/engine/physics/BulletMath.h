/*
 * Converts vectors, rotations and poses between the engine's types and Bullet's.
 */
#pragma once

// For this folder's source files only.

#include "engine/base/Math.h"

#include <LinearMath/btTransform.h>

namespace Engine {

inline btVector3 ToBullet(const Vec3& v) {
  return {v.x, v.y, v.z};
}
inline btTransform ToBullet(const Vec3& position, const Quat& q) {
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(position));
}
inline Vec3 FromBullet(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
// The engine's quaternion takes w first, Bullet's takes it last, so the order changes both ways.
inline Quat FromBullet(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

} // namespace Engine
