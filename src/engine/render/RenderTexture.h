#pragma once

#include "engine/render/Texture.h"

namespace Engine {

/// What a camera draws into and an image shows. Its pixels live on the graphics device: `Graphics::Read` fetches them.
class RenderTexture : public Texture {
public:
  explicit RenderTexture(int width = 256, int height = 256) : Texture(width, height) {}

  glm::ivec2 PixelSize() const override;

  /// The screen pixels that the image showing it covers. It is drawn at half as much again as that, keeping its shape,
  /// and never larger than its own size: a picture drawn finer than it is shown costs the camera pixels that nobody
  /// sees.
  void SetShownSize(Vec2 pixels) { shownSize = pixels; }

private:
  /// When above 0, the size is this many times the screen's and follows it.
  float screenScale = 0;
  /// None until it is shown.
  Vec2 shownSize{0};

  ENGINE_TYPE(RenderTexture);
};

} // namespace Engine
