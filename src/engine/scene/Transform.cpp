/*
 * Stores an object's place relative to its parent and derives its place in the world on demand. A
 * changed local value goes through `Moved`, which marks the matrices of the whole subtree as stale
 * and then tells the observers; `LocalToWorld` rebuilds a matrix when it is next asked for. The
 * world setters convert to the parent's space and use the local ones.
 */
#include "engine/scene/Transform.h"

#include "engine/reflect/Register.h"

namespace Engine {

ENGINE_REGISTER(Transform, type) {
  type.Base<Component>()
      .Property("position", &Transform::LocalPosition, &Transform::SetLocalPosition)
      .Property("rotation", &Transform::angles, &Transform::SetLocalEulerAngles)
      .Property("scale", &Transform::LocalScale, &Transform::SetLocalScale);
}

void Transform::SetLocalPosition(const Vec3& value) {
  if (std::exchange(position, value) != value)
    Moved();
}

void Transform::SetLocalRotation(const Quat& value) {
  if (rotation == value)
    return;
  // Kept at unit length, because the code below uses the conjugate as the inverse.
  rotation = glm::normalize(value);
  angles = ToEuler(rotation);
  Moved();
}

Vec3 Transform::LocalEulerAngles() const {
  return {Repeat(angles.x, 360), Repeat(angles.y, 360), Repeat(angles.z, 360)};
}

void Transform::SetLocalEulerAngles(const Vec3& degrees) {
  // Compares angles, not rotations: going from 0 to 360 degrees counts as a move, and 360 is kept.
  if (std::exchange(angles, degrees) == degrees)
    return;
  rotation = FromEuler(degrees);
  Moved();
}

void Transform::SetLocalScale(const Vec3& value) {
  if (std::exchange(scale, value) != value)
    Moved();
}

void Transform::SetPosition(const Vec3& value) {
  const Transform* parent = ParentTransform();
  SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

Quat Transform::Rotation() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->Rotation() * rotation : rotation;
}

void Transform::SetRotation(const Quat& value) {
  const Transform* parent = ParentTransform();
  // World rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(parent ? glm::conjugate(parent->Rotation()) * value : value);
}

Vec3 Transform::WorldScale() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->WorldScale() * scale : scale;
}

void Transform::LookAt(const Vec3& point, const Vec3& up) {
  SetRotation(LookRotation(point - Position(), up));
}

const Mat4& Transform::LocalToWorld() const {
  // A fresh matrix implies fresh ancestors, as `Invalidate` reaches all descendants. Scale applies
  // first, then rotation, then position: with scale 2 and position (5, 0, 0), the point (1, 0, 0)
  // lands on (7, 0, 0).
  if (stale) {
    Mat4 local = glm::mat4_cast(rotation);
    for (int axis = 0; axis < 3; ++axis)
      local[axis] *= scale[axis];
    local[3] = Vec4(position, 1);
    const Transform* parent = ParentTransform();
    localToWorld = parent ? parent->LocalToWorld() * local : local;
    stale = false;
  }
  return localToWorld;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  const Transform* parent = ParentTransform();
  // Undoes the outermost ancestor first, then position, rotation and scale.
  Vec3 local = glm::conjugate(rotation) * ((parent ? parent->InverseTransformPoint(world) : world) - position);
  for (int axis = 0; axis < 3; ++axis)
    local[axis] = scale[axis] != 0 ? local[axis] / scale[axis] : 0;
  return local;
}

const Transform* Transform::ParentTransform() const {
  const GameObject* parent = Owner().parent;
  return parent ? parent->transform : nullptr;
}

void Transform::Moved() {
  // Observers may move things in their turn, so all matrices are marked before the first is told.
  // Room kept from one move to the next; a move made by an observer takes room of its own.
  thread_local std::vector<Ref<Component>> room;
  std::vector<Ref<Component>> toTell = std::exchange(room, {});
  toTell.clear();
  Invalidate(toTell);
  // A reference may have become empty through an earlier observer's hook.
  for (const Ref<Component>& observer : toTell)
    if (observer)
      observer->CallHook([&observer] { observer->OnTransformChanged(); });
  toTell.clear();
  room = std::move(toTell);
}

void Transform::Invalidate(std::vector<Ref<Component>>& toTell) {
  stale = true;
  ++version;
  for (const Ref<Component>& observer : observers)
    toTell.push_back(observer);
  // Does not stop at children that are already stale, since their observers and versions must
  // still register this move.
  for (const auto& child : Owner().children)
    child->transform->Invalidate(toTell);
}

} // namespace Engine
