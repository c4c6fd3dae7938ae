#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace Engine {

class Sprite;

/// Draws an unlit picture in the object's x and y, seen from both sides.
class SpriteRenderer final : public Renderer {
public:
  const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
  void SetSprite(std::shared_ptr<Sprite> value) { sprite = std::move(value); }

  void Collect(View& view) override;
  bool Samples(const Texture& texture) const override;

protected:
  void OnDisable() override;

private:
  std::shared_ptr<Sprite> sprite;
  /// In world units. A side of 0 follows the picture's proportions.
  Vec2 size{0, 1};
  Vec2 pivot{0.5f};
  /// Turns it to face each camera.
  bool billboard = false;
  DrawList list;

  ENGINE_TYPE(SpriteRenderer);
};

} // namespace Engine
