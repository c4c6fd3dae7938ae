#pragma once

#include "engine/reflect/Enum.h"
#include "engine/scene/Component.h"

namespace Engine {

class ColliderShape;
class Rigidbody;

/// A collider's form at its size in the world, about its centre and along its object's axes.
struct ColliderGeometry {
  enum class Kind { Box, Sphere, Capsule, Mesh };

  Kind kind = Kind::Box;
  Vec3 halfExtents{0};
  /// The one that a capsule lies along.
  int axis = 1;
  /// Of a mesh: three for each triangle.
  std::vector<Vec3> corners;
};

/// A volume that rays hit and bodies bump into or, as a trigger, pass through. It belongs to the nearest `Rigidbody` on
/// or above its object; without one it is scenery, which may still be moved.
class Collider : public Component {
public:
  bool IsTrigger() const { return isTrigger; }
  void SetIsTrigger(bool value);
  const Vec3& Center() const { return center; }
  void SetCenter(const Vec3& value);
  float Friction() const { return friction; }
  /// Of two that meet, the bouncier one counts.
  float Bounciness() const { return bounciness; }
  Ref<Rigidbody> AttachedRigidbody() const;

  virtual ColliderGeometry Geometry(const Vec3& scale) const = 0;

  void OnFieldsChanged() override;

private:
  void OnEnable() override;
  void OnDisable() override;
  void OnLoadedHidden() override;
  void MakeShape();

  Vec3 center{0};
  bool isTrigger = false;
  float friction = 0.6f;
  float bounciness = 0;
  /// While it is enabled; and from the load of its scene, where it is hidden then, to its first enabling.
  std::shared_ptr<ColliderShape> shape;

  ENGINE_TYPE(Collider);
};

class BoxCollider final : public Collider {
public:
  const Vec3& Size() const { return size; }
  void SetSize(const Vec3& value);
  ColliderGeometry Geometry(const Vec3& scale) const override;

private:
  Vec3 size{1};

  ENGINE_TYPE(BoxCollider);
};

class SphereCollider final : public Collider {
public:
  ColliderGeometry Geometry(const Vec3& scale) const override;

private:
  float radius = 0.5f;

  ENGINE_TYPE(SphereCollider);
};

class CapsuleCollider final : public Collider {
public:
  enum class Axis { X, Y, Z };
  ENGINE_NESTED_ENUM(Axis, X, Y, Z);

  ColliderGeometry Geometry(const Vec3& scale) const override;

private:
  float radius = 0.5f;
  /// From tip to tip.
  float height = 2;
  Axis axis = Axis::Y;

  ENGINE_TYPE(CapsuleCollider);
};

} // namespace Engine
