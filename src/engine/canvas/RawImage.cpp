/*
 * Draws the part of a texture that uv selects over its placed rectangle, and offers the same part
 * as a mask shape. Without a texture it gives neither.
 */
#include "engine/canvas/RawImage.h"

#include "engine/reflect/Register.h"
#include "engine/render/RenderTexture.h"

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
  if (!texture)
    return;
  const Rect placed = GetRect().PlacedRect();
  // At 2 pixels per unit, a 200 by 100 rectangle showing half the width asks for 800 by 200
  // pixels. The lower bound keeps an empty uv from dividing by zero.
  if (const auto picture = std::dynamic_pointer_cast<RenderTexture>(texture))
    // The whole picture is drawn for the part of it that the image shows.
    picture->SetShownSize(placed.Size() * mesh.pixelsPerUnit / glm::max(uv.Size(), Vec2(1e-3f)));
  mesh.AddRect({texture}, placed, uv, color);
}

ENGINE_REGISTER(RawImage, type) {
  type.Base<Graphic>().Field("texture", &RawImage::texture).Field("uv", &RawImage::uv);
}

} // namespace Engine
