#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

class Material;

/// Draws a mesh: one of its own, written as `parts`, or else a shared one.
class MeshRenderer final : public Renderer {
public:
  const std::shared_ptr<Mesh>& GetMesh() const { return parts.mesh ? parts.mesh : mesh; }
  void SetMesh(std::shared_ptr<Mesh> value);
  const std::shared_ptr<Material>& GetMaterial() const { return material; }
  void SetMaterial(std::shared_ptr<Material> value) { material = std::move(value); }

  void Collect(View& view) override;
  bool Samples(const Texture& texture) const override;

private:
  PartList parts;
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  /// 1 ignores the light.
  float glow = 0;

  ENGINE_TYPE(MeshRenderer);
};

} // namespace Engine
