#include "engine/canvas/RawImage.h"

#include "engine/reflect/Register.h"

namespace Engine {

void RawImage::SetTexture(std::shared_ptr<Texture> value) {
  if (std::exchange(texture, value) != value)
    InvalidateMesh();
}

std::optional<AlphaMask> RawImage::MaskShape(float) {
  if (!texture || GetRect().PlacedRect().IsEmpty())
    return {};
  return AlphaMask{texture, ToUnitSquare(GetRect().PlacedRect()), uv};
}

void RawImage::BuildMesh(GraphicMesh& mesh) {
  if (texture)
    mesh.AddRect({texture}, GetRect().PlacedRect(), uv, color);
}

ENGINE_REGISTER(RawImage, type) {
  type.Base<Graphic>().Field("texture", &RawImage::texture).Field("uv", &RawImage::uv);
}

} // namespace Engine
