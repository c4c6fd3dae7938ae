/*
 * Gives a mesh collider its corners in world size, from its own mesh or else from the one its
 * object's renderer has.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/reflect/Register.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/model/Geometry.h"

namespace Engine {

ENGINE_REGISTER(MeshCollider, type) {
  type.Base<Collider>().Field("mesh", &MeshCollider::mesh);
}

ColliderGeometry MeshCollider::Geometry(const Vec3& scale) const {
  const auto renderer = GetComponent<MeshRenderer>();
  const std::shared_ptr<Mesh> source = mesh || !renderer ? mesh : renderer->GetMesh();
  ColliderGeometry geometry{.kind = ColliderGeometry::Kind::Mesh};
  // Without corners, `ColliderShape` makes a tiny box of it.
  if (!source)
    return geometry;
  // Indices are followed in order, so each three corners stay one triangle.
  const Engine::Geometry& baked = *source->Baked();
  for (const auto* indices : {&baked.solid, &baked.seeThrough})
    for (const std::uint32_t index : *indices)
      geometry.corners.push_back(baked.vertices[index].position * scale);
  return geometry;
}

} // namespace Engine
