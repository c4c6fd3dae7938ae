#pragma once

#include "engine/render/Texture.h"

namespace Engine {

/// What a camera draws into and an image shows. Its pixels live on the graphics device: `Graphics::Read` fetches them.
class RenderTexture : public Texture {
public:
  explicit RenderTexture(int width = 256, int height = 256) : Texture(width, height) {}

  glm::ivec2 PixelSize() const override;

private:
  /// When above 0, the size is this many times the screen's and follows it.
  float screenScale = 0;

  ENGINE_TYPE(RenderTexture);
};

} // namespace Engine
