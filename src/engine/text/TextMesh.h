#pragma once

#include "engine/base/FunctionRef.h"
#include "engine/render/DrawList.h"
#include "engine/text/TextLayout.h"

#include <array>

namespace Engine {

class TextMaterial;

/// Bottom-left, top-left, top-right, bottom-right.
using Quad = std::array<Vec2, 4>;

/// How one laid-out character is drawn. Effects rewrite its `vertices`, `color` and `opacity`.
struct TextCharacter {
  explicit TextCharacter(const PlacedCharacter& placed);

  bool visible = false;
  /// Tight around the glyph, where the layout put it.
  Quad corners;
  Quad vertices;
  /// Replaces the colour of the text, whose opacity still applies.
  std::optional<Color> color;
  float opacity = 1;
};

struct TextLook {
  Color color;
  const TextMaterial* material = nullptr;
  /// Screen pixels to one unit, which decides how much room the smooth edge needs.
  float pixelsPerUnit = 1;
};

/// Appends all shadows, then all outlines, then the glyphs, to the lists that `quadsOf` gives for each paint.
void BuildTextMesh(const TextLayout& layout, std::span<const TextCharacter> characters, const TextLook& look,
                   FunctionRef<std::vector<Vertex2D>&(const Paint&)> quadsOf);

} // namespace Engine
