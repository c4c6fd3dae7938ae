#include "engine/render/SpriteRenderer.h"

#include "engine/reflect/Register.h"
#include "engine/render/View.h"
#include "engine/scene/Transform.h"

namespace Engine {

ENGINE_REGISTER(SpriteRenderer, type) {
  type.Base<Renderer>()
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("size", &SpriteRenderer::size)
      .Field("pivot", &SpriteRenderer::pivot)
      .Field("billboard", &SpriteRenderer::billboard)
      .Method("SetSprite", &SpriteRenderer::SetSprite);
}

void SpriteRenderer::OnDisable() {
  Renderer::OnDisable();
  list.Clear();
}

bool SpriteRenderer::Samples(const Texture& texture) const {
  return sprite && sprite->MadeFrom(texture);
}

void SpriteRenderer::Collect(View& view) {
  // What is not drawn holds no picture, or an atlas page that has moved on would be kept for it.
  list.Clear();
  if (!sprite)
    return;
  const Vec2 drawn = sprite->Size();
  const Vec2 extent(size.x > 0 ? size.x : size.y * drawn.x / drawn.y, size.y > 0 ? size.y : size.x * drawn.y / drawn.x);
  const Rect rect = Rect::Between(-pivot * extent, (1.f - pivot) * extent);
  const Vec3 position = GetTransform().Position(), scale = GetTransform().WorldScale();
  const Mat4 toWorld =
      billboard
          ? glm::scale(glm::translate(Mat4(1), position) * Mat4(glm::transpose(glm::mat3(view.WorldToView()))), scale)
          : GetTransform().LocalToWorld();
  if (!view.Sees({rect.Min(), 0}, {rect.Max(), 0}, toWorld))
    return;

  const Vec2 pixels = glm::abs(extent * Vec2(scale)) * view.PixelsPerUnit(position) / drawn;
  // What swells is drawn from the raster of its largest size, which serves it a little larger than it was made.
  const TextureRegion region = sprite->Region(
      swelling > 1 ? std::max(pixels.x, pixels.y) * swelling * Sprite::leastShare : std::max(pixels.x, pixels.y));
  list.AddRect({region.texture}, rect, region.uv, color);
  view.Add(list, toWorld, position, sortingOrder);
}

} // namespace Engine
