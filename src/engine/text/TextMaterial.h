#pragma once

#include "engine/base/Math.h"
#include "engine/content/Asset.h"

namespace Engine {

/// What is drawn around a text's glyphs. Lengths are in ems; the weight and outline together reach about 0.18.
class TextMaterial final : public Asset {
public:
  /// Makes the glyphs fatter on each side.
  float weight = 0;
  Color outline = Color::Clear();
  float outlineWidth = 0.09f;
  /// Has the shape of the outline, if there is one.
  Color shadow = Color::Clear();
  Vec2 shadowOffset{0, -0.07f};
  float shadowSoftness = 0;

private:
  ENGINE_TYPE(TextMaterial);
};

} // namespace Engine
