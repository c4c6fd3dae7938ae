/*
 * Turns a collider's geometry into Bullet shapes, places them in the world and casts rays at them.
 * `Refresh` comes first: it compares the transform's version, calls `Build` if the scale or the
 * fields changed, then stores the place and the world bounds that the other methods read. Boxes,
 * spheres and capsules use one Bullet shape as both the exact and the convex one, remade in place
 * when only their size changes. A mesh has triangles as its exact shape, and a hull that is built
 * when `Convex` first asks for it.
 */
#include "engine/physics/ColliderShape.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>
#include <btBulletCollisionCommon.h>

namespace Engine {
namespace {

/// Bullet cannot work with a shape that has no size.
constexpr float LeastHalfExtent = 1e-4f;
constexpr float MeshMargin = 0.005f;

/// Not `make_shared`, which would pass over the alignment that Bullet's own `new` gives.
template <class T, class... Args> std::shared_ptr<T> Make(Args&&... args) {
  return std::shared_ptr<T>(new T(std::forward<Args>(args)...));
}

std::shared_ptr<btCollisionShape> MakeTriangles(const std::vector<Vec3>& corners) {
  const auto triangles = Make<btTriangleMesh>();
  // Adding to `i` rather than subtracting from the unsigned size keeps an empty list from wrapping
  // round. One or two corners left over at the end are dropped.
  for (std::size_t i = 0; i + 2 < corners.size(); i += 3)
    triangles->addTriangle(ToBullet(corners[i]), ToBullet(corners[i + 1]), ToBullet(corners[i + 2]));
  // Bullet's shape only points at the triangles, so the deleter holds them until the shape is
  // gone.
  return {new btBvhTriangleMeshShape(triangles.get(), true), [triangles](btCollisionShape* shape) { delete shape; }};
}

std::shared_ptr<btCollisionShape> MakeHull(const std::vector<Vec3>& corners) {
  // Needs at least one corner. `Convex` sees to that: only a shape made from corners lacks a
  // convex one.
  btConvexHullShape all(&corners.front().x, static_cast<int>(corners.size()), sizeof(Vec3));
  // The hull's vertices are sampled with the margin included, which would push them outside the
  // mesh.
  all.setMargin(0);
  btShapeHull outer(&all);
  const auto hull = outer.buildHull(0) ? Make<btConvexHullShape>(*outer.getVertexPointer(), outer.numVertices())
                                       : Make<btConvexHullShape>(all);
  hull->setMargin(MeshMargin);
  return hull;
}

/// Calls `make` with the type of Bullet's shape for a geometry without corners and the arguments of its constructor.
template <class Make> decltype(auto) WithPrimitive(const ColliderGeometry& geometry, Make make) {
  const Vec3 half = glm::max(geometry.halfExtents, LeastHalfExtent);
  if (geometry.kind == ColliderGeometry::Kind::Sphere)
    return make(std::type_identity<btSphereShape>(), half.x);
  // A mesh without corners comes here too, and becomes a box of the least size.
  if (geometry.kind != ColliderGeometry::Kind::Capsule)
    return make(std::type_identity<btBoxShape>(), ToBullet(half));

  const float radius = half[(geometry.axis + 1) % 3];
  // Bullet wants the distance between the centres of the caps. Half extents of (1.5, 2, 1.5) along
  // Y give a radius of 1.5 and 2 * (2 - 1.5) = 1 between, 4 from tip to tip. It is not negative,
  // as `CapsuleCollider::Geometry` makes the half length at least the radius.
  const float between = 2 * (half[geometry.axis] - radius);
  if (geometry.axis == 0)
    return make(std::type_identity<btCapsuleShapeX>(), radius, between);
  if (geometry.axis == 2)
    return make(std::type_identity<btCapsuleShapeZ>(), radius, between);
  return make(std::type_identity<btCapsuleShape>(), radius, between);
}

std::shared_ptr<btCollisionShape> MakeShape(const ColliderGeometry& geometry) {
  if (!geometry.corners.empty())
    return MakeTriangles(geometry.corners);
  return WithPrimitive(geometry, []<class T>(std::type_identity<T>, auto... arguments) {
    return std::shared_ptr<btCollisionShape>(Make<T>(arguments...));
  });
}

/// Whether both are made as the same type of shape.
bool SameKind(const ColliderGeometry& a, const ColliderGeometry& b) {
  // Capsules along different axes are different classes in Bullet, so one cannot be remade as the
  // other.
  return a.corners.empty() && b.corners.empty() && a.kind == b.kind &&
         (a.kind != ColliderGeometry::Kind::Capsule || a.axis == b.axis);
}

/// Makes `shape`, which `MakeShape` made from a geometry of the same kind, again where it stands: a shape without
/// corners owns nothing, and those that hold it see it at its new size.
void Remake(btCollisionShape& shape, const ColliderGeometry& geometry) {
  WithPrimitive(geometry, [&shape]<class T>(std::type_identity<T>, auto... arguments) {
    T& old = static_cast<T&>(shape);
    // The same type fits the same storage, so the address and the shared pointers' deleter stay
    // valid.
    old.~T();
    new (&old) T(arguments...);
  });
}

/// The stretch of a line that lies within a box.
struct Crossing {
  float enter = -Physics::Unlimited;
  float leave = Physics::Unlimited;
  Vec3 normal{0};
};

// Narrows the stretch axis by axis to where the ray is between both planes. With the box from -1
// to 1 in x, a ray from x = -3 along +x enters at 2 and leaves at 4, with normal -x. An origin
// inside gives a negative `enter`.
std::optional<Crossing> Cross(const Ray& ray, const Vec3& min, const Vec3& max) {
  Crossing crossing;
  for (int axis = 0; axis < 3; ++axis) {
    const float pace = ray.direction[axis];
    // A ray along these planes never crosses them, and dividing by zero could give NaN for an
    // origin that lies on one.
    if (pace == 0) {
      if (ray.origin[axis] < min[axis] || ray.origin[axis] > max[axis])
        return std::nullopt;
      continue;
    }
    const float enter = ((pace > 0 ? min : max)[axis] - ray.origin[axis]) / pace;
    crossing.leave = std::min(crossing.leave, ((pace > 0 ? max : min)[axis] - ray.origin[axis]) / pace);
    if (enter > crossing.enter) {
      crossing.enter = enter;
      crossing.normal = Vec3(0);
      crossing.normal[axis] = pace > 0 ? -1 : 1;
    }
  }
  return crossing.enter <= crossing.leave && crossing.leave >= 0 ? std::optional(crossing) : std::nullopt;
}

} // namespace

ColliderShape::ColliderShape(Collider& collider) : collider(&collider) {}
ColliderShape::~ColliderShape() = default;

void ColliderShape::Refresh() {
  const Transform& transform = collider->GetTransform();
  // The version is noted even when `stale` alone forces the work. A new shape starts stale, so its
  // first call always builds.
  if (std::exchange(transformVersion, transform.Version()) == transform.Version() && !stale)
    return;
  if (const Vec3 newScale = transform.WorldScale(); stale || newScale != scale)
    Build(newScale);
  position = transform.TransformPoint(collider->Center());
  rotation = transform.Rotation();

  btVector3 low;
  btVector3 high;
  exact->getAabb(ToBullet(position, rotation), low, high);
  min = FromBullet(low);
  max = FromBullet(high);
}

void ColliderShape::Build(const Vec3& newScale) {
  scale = newScale;
  ColliderGeometry next = collider->Geometry(scale);
  // A collider that pulses in play keeps its shape, and so its place in the world, from step to step.
  if (exact && SameKind(geometry, next)) {
    Remake(*exact, next);
  } else {
    exact = MakeShape(next);
    // A mesh's old hull is dropped here, since it was made at the old scale.
    convex = exact->isConvex() ? exact : nullptr;
  }
  geometry = std::move(next);
  stale = false;

  btVector3 low;
  btVector3 high;
  exact->getAabb(btTransform::getIdentity(), low, high);
  localMin = FromBullet(low);
  localMax = FromBullet(high);
}

const std::shared_ptr<btCollisionShape>& ColliderShape::Convex() {
  if (!convex)
    convex = MakeHull(geometry.corners);
  return convex;
}

void ColliderShape::Describe(btCollisionObject& object) const {
  object.setWorldTransform(ToBullet(position, rotation));
  object.setFriction(collider->Friction());
  object.setRestitution(collider->Bounciness());
}

bool ColliderShape::BoundsOverlap(const ColliderShape& other) const {
  return glm::all(glm::lessThanEqual(min, other.max)) && glm::all(glm::lessThanEqual(other.min, max));
}

std::optional<RaycastHit> ColliderShape::Raycast(const Ray& ray, float maxDistance) const {
  // The conjugate undoes a unit rotation. Scale is already in the shape, so distances along the
  // local ray are also distances in the world.
  const Quat undo = glm::conjugate(rotation);
  const Ray local{undo * (ray.origin - position), undo * ray.direction};
  const auto bounds = Cross(local, localMin, localMax);
  if (!bounds || bounds->enter > maxDistance)
    return std::nullopt;

  float distance = bounds->enter;
  Vec3 normal = bounds->normal;
  // For a box, its bounds are its surface, so the crossing is already the answer.
  if (geometry.kind != ColliderGeometry::Kind::Box) {
    // Bullet's answer is only as exact as the ray is short.
    const float near = std::max(bounds->enter - 0.1f, 0.0f);
    const float far = bounds->leave + 0.1f;
    const btTransform from = ToBullet(local.At(near), NoRotation);
    const btTransform to = ToBullet(local.At(far), NoRotation);
    btCollisionWorld::ClosestRayResultCallback closest(from.getOrigin(), to.getOrigin());
    btCollisionObject object;
    btCollisionWorld::rayTestSingle(from, to, &object, exact.get(), btTransform::getIdentity(), closest);
    if (!closest.hasHit())
      return std::nullopt;
    // The fraction is of the short segment, not of the whole ray. Bounds entered at 5 and left at
    // 7 give a segment from 4.9 to 7.1, and a fraction of 0.5 means a distance of 6.
    distance = Lerp(near, far, closest.m_closestHitFraction);
    normal = FromBullet(closest.m_hitNormalWorld);
  }
  // A box around the origin has a negative distance and is not hit. A curved or mesh surface can
  // lie beyond `maxDistance` although its bounds begin before it.
  if (distance < 0 || distance > maxDistance)
    return std::nullopt;
  return RaycastHit{collider, ray.At(distance), rotation * normal, distance};
}

} // namespace Engine
