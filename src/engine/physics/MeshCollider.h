#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class Mesh;

/// The triangles of a mesh, by default the one that its object draws. A body, and a trigger's overlaps, use their
/// convex hull instead.
class MeshCollider final : public Collider {
public:
  ColliderGeometry Geometry(const Vec3& scale) const override;

private:
  std::shared_ptr<Mesh> mesh;

  ENGINE_TYPE(MeshCollider);
};

} // namespace Engine
