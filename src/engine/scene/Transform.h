#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// Where an object is. Every object has one. "Local" is relative to the parent; the rest is in the world.
class Transform final : public Component {
public:
  const Vec3& LocalPosition() const { return position; }
  void SetLocalPosition(const Vec3& value);
  const Quat& LocalRotation() const { return rotation; }
  void SetLocalRotation(const Quat& value);
  /// Each in [0, 360). The registered property "rotation" is these angles as they were set, not wrapped.
  Vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const Vec3& degrees);
  const Vec3& LocalScale() const { return scale; }
  void SetLocalScale(const Vec3& value);

  Vec3 Position() const { return LocalToWorld()[3]; }
  void SetPosition(const Vec3& value);
  Quat Rotation() const;
  void SetRotation(const Quat& value);
  Vec3 EulerAngles() const { return ToEuler(Rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(FromEuler(degrees)); }
  /// The product of its own and its ancestors' scales: exact unless a stretched ancestor holds a turned child.
  Vec3 WorldScale() const;

  Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
  Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
  Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
  void LookAt(const Vec3& point, const Vec3& up = {0, 1, 0});
  /// About its own axes.
  void Rotate(const Vec3& degrees) { SetLocalRotation(rotation * FromEuler(degrees)); }

  const Mat4& LocalToWorld() const;
  Vec3 TransformPoint(const Vec3& local) const { return LocalToWorld() * Vec4(local, 1); }
  /// An axis that is scaled to nothing gives 0.
  Vec3 InverseTransformPoint(const Vec3& world) const;
  /// Changes whenever `LocalToWorld` does, for caches that would rather ask than be told.
  unsigned Version() const { return version; }

private:
  friend class Cloner;
  friend class Component;
  friend class GameObject;

  const Transform* ParentTransform() const;
  void Moved();
  void Invalidate(std::vector<Ref<Component>>& toTell);

  Vec3 position{0};
  Quat rotation = NoRotation;
  /// The angles as they were last set, which a clip that turns past 360 degrees needs back unwrapped.
  Vec3 angles{0};
  Vec3 scale{1};
  std::vector<Ref<Component>> observers;
  unsigned version = 0;
  mutable Mat4 localToWorld{1};
  mutable bool stale = true;

  ENGINE_TYPE(Transform);
};

} // namespace Engine
