#include "engine/render/RenderTexture.h"

#include "engine/platform/Screen.h"
#include "engine/reflect/Register.h"

namespace Engine {

ENGINE_REGISTER(RenderTexture, type) {
  type.Base<Texture>()
      .Field("width", &RenderTexture::width)
      .Field("height", &RenderTexture::height)
      .Field("screenScale", &RenderTexture::screenScale);
}

glm::ivec2 RenderTexture::PixelSize() const {
  if (screenScale > 0)
    return glm::max(glm::ivec2(Screen::Size() * screenScale), 1);
  const glm::ivec2 own = glm::max(Texture::PixelSize(), 1);
  if (shownSize.x <= 0 || shownSize.y <= 0)
    return own;
  // Enough for the side that is shown the larger, so that neither is enlarged, and half as much again, so that the
  // shrinking smooths thin edges as it did at the full size.
  const float scale = std::min(1.f, 1.5f * std::max(shownSize.x / own.x, shownSize.y / own.y));
  return glm::max(glm::ivec2(glm::ceil(Vec2(own) * scale - 0.01f)), 1);
}

} // namespace Engine
