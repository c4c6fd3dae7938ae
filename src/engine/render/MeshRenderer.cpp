/*
 * Turns the mesh, colour, glow and material into one draw for each view that asks. The material is
 * optional, but without a mesh nothing is added.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/reflect/Register.h"
#include "engine/render/Material.h"
#include "engine/render/View.h"
#include "engine/render/model/Geometry.h"
#include "engine/scene/Transform.h"

namespace Engine {

ENGINE_REGISTER(MeshRenderer, type) {
  type.Base<Renderer>()
      .Field("parts", &MeshRenderer::parts)
      .Field("mesh", &MeshRenderer::mesh)
      .Field("material", &MeshRenderer::material)
      .Field("glow", &MeshRenderer::glow)
      .Method("SetMesh", &MeshRenderer::SetMesh)
      .Method("SetMaterial", &MeshRenderer::SetMaterial);
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> value) {
  // `GetMesh` prefers `parts`, so leaving them would hide the new mesh.
  parts = {};
  mesh = std::move(value);
}

bool MeshRenderer::Samples(const Texture& texture) const {
  return material && material->picture && material->picture->MadeFrom(texture);
}

void MeshRenderer::Collect(View& view) {
  if (!GetMesh())
    return;
  MeshDraw draw{GetMesh()->Baked(), GetTransform().LocalToWorld(), color, glow};
  if (material) {
    draw.tint = color * material->Tint();
    // The stronger glow wins: 0.2 here and 0.7 on the material give 0.7.
    draw.glow = std::max(glow, material->glow);
  }
  const Geometry& geometry = *draw.geometry;
  // `Region` may rasterise, so it is asked only for what the view sees. The draw is added either
  // way.
  if (material && material->picture && view.Sees(geometry.min, geometry.max, draw.toWorld)) {
    const Vec3 extent = glm::abs((geometry.max - geometry.min) * GetTransform().WorldScale());
    const float pixels = std::max({extent.x, extent.y, extent.z}) * view.PixelsPerUnit(GetTransform().Position());
    const Vec2 size = material->picture->Size();
    // With 1200 pixels on the longest side and a picture 128 units long, the cap gives 1024 / 128
    // = 8.
    draw.picture = material->picture->Region(std::min(pixels, 1024.f) / std::max(size.x, size.y));
  }
  view.Add(draw, sortingOrder);
}

} // namespace Engine
