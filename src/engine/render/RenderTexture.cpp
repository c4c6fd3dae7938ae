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
  return glm::max(screenScale > 0 ? glm::ivec2(Screen::Size() * screenScale) : Texture::PixelSize(), 1);
}

} // namespace Engine
