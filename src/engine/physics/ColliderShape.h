#pragma once

#include "engine/physics/Collider.h"

class btCollisionObject;
class btCollisionShape;

namespace Engine {

struct RaycastHit;

/// An enabled collider as Bullet sees it. It is built and placed on demand, so moving a collider costs nothing.
class ColliderShape {
public:
  explicit ColliderShape(Collider& collider);
  ~ColliderShape();

  const Ref<Collider>& GetCollider() const { return collider; }
  void Invalidate() { stale = true; }

  /// Follows the collider's fields and transform. Everything below is as of the last call.
  void Refresh();
  /// Whoever uses it keeps it alive. It stays the same while its kind does, at whatever size: only a mesh's is made
  /// anew when it is scaled.
  const std::shared_ptr<btCollisionShape>& Exact() const { return exact; }
  /// The same, or for a mesh its hull.
  const std::shared_ptr<btCollisionShape>& Convex();
  /// Gives `object` its place and surface.
  void Describe(btCollisionObject& object) const;
  bool BoundsOverlap(const ColliderShape& other) const;
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;

private:
  void Build(const Vec3& newScale);

  Ref<Collider> collider;
  bool stale = true;
  unsigned transformVersion = 0;
  Vec3 scale{1};
  Vec3 position{0};
  Quat rotation = NoRotation;
  /// The bounds along its own axes, and along the world's.
  Vec3 localMin{0}, localMax{0};
  Vec3 min{0}, max{0};
  ColliderGeometry geometry;
  std::shared_ptr<btCollisionShape> exact;
  std::shared_ptr<btCollisionShape> convex;
};

} // namespace Engine
