#pragma once

#include "engine/canvas/Graphic.h"

namespace Engine {

/// A texture as it is, such as a camera's picture. Without one it draws nothing.
class RawImage : public Graphic {
public:
  const std::shared_ptr<Texture>& GetTexture() const { return texture; }
  void SetTexture(std::shared_ptr<Texture> value);

  std::optional<AlphaMask> MaskShape(float pixelsPerUnit) override;

private:
  void BuildMesh(GraphicMesh& mesh) override;

  std::shared_ptr<Texture> texture;
  Rect uv{0, 0, 1, 1};

  ENGINE_TYPE(RawImage);
};

} // namespace Engine
