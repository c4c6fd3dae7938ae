/*
 * Turns laid-out characters into the quads that draw them. The constructor of `TextCharacter`
 * gives a glyph its corners, effects may then move and recolour it, and `BuildTextMesh` has the
 * atlas prepare the glyphs, appends a quad per visible glyph for each pass, and lastly adds
 * underlines and strikethroughs. The characters must match those of the layout index by index,
 * since style, size and glyph are read from the layout but shape and colour from the characters.
 */
#include "engine/text/TextMesh.h"

#include "engine/scene/Application.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextMaterial.h"

namespace Engine {
namespace {

constexpr float ItalicSlant = 0.2f;
/// Enough for text that is drawn at half its size while it pops in.
constexpr float SmoothEdgePixels = 2;
/// In ems.
constexpr float UnderlineHeight = -0.14f, StrikethroughHeight = 0.24f, RuleThickness = 0.08f;

Quad Corners(Vec2 min, Vec2 max) {
  return {min, {min.x, max.y}, max, {max.x, min.y}};
}

/// One layer of glyphs. Lengths are in ems.
struct Pass {
  /// None for the glyphs' own.
  std::optional<Color> color;
  float growth = 0;
  Vec2 offset{0};
  float softness = 0;
};

// The text's opacity counts once in every pass: an outline of 0.8 on text of 0.5, with a character
// opacity of 0.5, gives 0.8 * 1 * 0.5 * 0.5 = 0.2.
Color32 ColorOf(const TextCharacter& character, const TextLook& look, const std::optional<Color>& passColor) {
  const Color own = character.color.value_or(look.color.WithAlpha(1));
  const Color shown = passColor.value_or(own.WithAlpha(1));
  return Color32::From(shown.WithAlpha(shown.a * own.a * look.color.a * character.opacity));
}

void AddGlyph(const PlacedCharacter& placed, const TextCharacter& character, const TextLook& look, const Pass& pass,
              const GlyphAtlas::Entry& entry, std::vector<Vertex2D>& vertices) {
  const Glyph& glyph = *placed.glyph.metrics;
  const float growth = std::min(pass.growth + (placed.style.bold ? BoldGrowth : 0), 0.85f * GlyphAtlas::Reach);
  // Turns screen pixels into ems: at size 20 with 2 pixels to a unit an em is 40 pixels, so the
  // smooth edge takes 2 / 40 = 0.05.
  const float blur = pass.softness + SmoothEdgePixels / (placed.size * look.pixelsPerUnit);
  const float margin = std::min(growth + blur, GlyphAtlas::Reach);
  const Color32 color = ColorOf(character, look, pass.color);
  const Quad& quad = character.vertices;

  for (const Vec2& point : Corners(glyph.min - margin, glyph.max + margin)) {
    // The margin puts these points outside the glyph: for one from 0 to 0.5 with a margin of 0.1,
    // `part` runs from -0.2 to 1.2. Unclamped blending extends the quad to match, so warps made by
    // effects carry on into the margin. The division needs the width and height that
    // `TextCharacter` checks for.
    const Vec2 part = (point - glyph.min) / (glyph.max - glyph.min);
    const Vec2 position =
        LerpUnclamped(LerpUnclamped(quad[0], quad[3], part.x), LerpUnclamped(quad[1], quad[2], part.x), part.y);
    vertices.push_back({position + pass.offset * placed.size, entry.Uv(point), color,
                        0.5f - GlyphAtlas::FieldValue(growth), GlyphAtlas::FieldValue(pass.softness)});
  }
}

// Follows the pen and the advance, not the character's vertices, so effects that move a glyph
// leave its rule in place.
void AddRule(const PlacedCharacter& placed, float height, Color32 color, std::vector<Vertex2D>& vertices) {
  const Vec2 start = placed.pen + Vec2(0, height * placed.size);
  for (const Vec2& point : Corners(start, start + Vec2(placed.advance, RuleThickness * placed.size)))
    vertices.push_back({point, {}, color});
}

/// At most a shadow, an outline and the glyphs.
struct Passes {
  std::array<Pass, 3> passes;
  std::size_t count = 0;

  void Add(const Pass& pass) { passes[count++] = pass; }
  std::span<const Pass> All() const { return std::span(passes).first(count); }
};

Passes PassesOf(const TextMaterial* material) {
  Passes passes;
  if (!material) {
    passes.Add({});
    return passes;
  }
  const bool outlined = material->outline.a > 0;
  // The shadow grows as far as the outline: a weight of 0.02 and a width of 0.09 give 0.11, or
  // just 0.02 when the outline is clear.
  const float outerGrowth = material->weight + (outlined ? material->outlineWidth : 0);
  if (material->shadow.a > 0)
    passes.Add({material->shadow, outerGrowth, material->shadowOffset, material->shadowSoftness});
  if (outlined)
    passes.Add({material->outline, outerGrowth});
  passes.Add({std::nullopt, material->weight});
  return passes;
}

} // namespace

TextCharacter::TextCharacter(const PlacedCharacter& placed)
    : corners(Corners(placed.glyph.metrics->min, placed.glyph.metrics->max)), color(placed.style.color) {
  visible = placed.visible && placed.size > 0 && corners[2].x > corners[0].x && corners[2].y > corners[0].y;
  for (Vec2& corner : corners) {
    // The slant grows with height, so a corner at 0.7 moves 0.14 to the right and one below the
    // baseline moves left. Bold shifts by half of what `Typesetter` adds to the advance, which
    // centres the glyph in it.
    corner.x += (placed.style.italic ? ItalicSlant * corner.y : 0) + (placed.style.bold ? BoldGrowth : 0);
    corner = placed.pen + corner * placed.size;
  }
  vertices = corners;
}

void BuildTextMesh(const TextLayout& layout, std::span<const TextCharacter> characters, const TextLook& look,
                   FunctionRef<std::vector<Vertex2D>&(const Paint&)> quadsOf) {
  GlyphAtlas& atlas = App().Get<GlyphAtlas>();
  // Only glyphs that the atlas has yet to make are listed, so a text of known letters lists none.
  std::vector<FontGlyph> unmade;
  for (std::size_t i = 0; i < characters.size(); ++i)
    if (characters[i].visible && characters[i].opacity > 0 && !atlas.Holds(layout.characters[i].glyph))
      unmade.push_back(layout.characters[i].glyph);
  atlas.Prepare(unmade);
  const Passes passes = PassesOf(look.material);
  for (const Pass& pass : passes.All())
    for (std::size_t i = 0; i < characters.size(); ++i)
      if (characters[i].visible && characters[i].opacity > 0) {
        const GlyphAtlas::Entry& entry = atlas.Find(layout.characters[i].glyph);
        AddGlyph(layout.characters[i], characters[i], look, pass, entry, quadsOf(entry.paint));
      }

  // Stops at the last character shown, so text cut off gets no rule, while spaces within the lines
  // do.
  for (int i = 0; i < layout.lines.back().end; ++i) {
    const PlacedCharacter& placed = layout.characters[i];
    if (placed.style.underline)
      AddRule(placed, UnderlineHeight, ColorOf(characters[i], look, {}), quadsOf({}));
    if (placed.style.strikethrough)
      AddRule(placed, StrikethroughHeight, ColorOf(characters[i], look, {}), quadsOf({}));
  }
}

} // namespace Engine
