#pragma once

#include "engine/render/DrawList.h"
#include "engine/scene/System.h"
#include "engine/text/Font.h"

#include <atomic>
#include <mutex>
#include <span>
#include <thread>
#include <unordered_map>

namespace Engine {

/// Keeps each glyph that was ever drawn as a distance field, which serves for every size, weight and outline.
class GlyphAtlas final : public System {
public:
  static constexpr int TexelsPerEm = 56;
  static constexpr int Spread = 13;
  /// How far outside its edge a glyph can be drawn, in ems.
  static constexpr float Reach = (Spread - 1.0f) / TexelsPerEm;

  struct Entry {
    /// Where a point of the glyph, in ems from its pen position, lies on the page.
    Vec2 Uv(Vec2 point) const;

    Paint paint;
    Vec2 penTexel;
    /// Keeps the address that the entry is found by from being used again.
    std::shared_ptr<const Typeface> typeface;
  };

  const Entry& Find(const FontGlyph& glyph);
  /// Whether the glyph is on a page already.
  bool Holds(const FontGlyph& glyph) const { return entries.contains(glyph.metrics); }
  /// Makes the fields of those that are not on the page yet, several at once on threads of their own, so that a text
  /// of new letters costs the time of a few of them rather than of all.
  void Prepare(std::span<const FontGlyph> glyphs);

  GlyphAtlas() = default;
  GlyphAtlas(const GlyphAtlas&) = delete;
  ~GlyphAtlas() override;

  /// Once frames are shown, a thread of the atlas's own makes the default font's fields for the letters, digits and
  /// signs of the Latin script ahead of their first use, and each frame puts those that are ready on the page: a
  /// screen that is opened for the first time then finds its glyphs made. Fonts for other scripts wait until a text
  /// needs them.
  void AfterLateUpdate() override;
  /// Whether those made ahead are all on the page, after which a frame places none of them.
  bool AllMadeAhead();

  /// The change in a field's value over a distance in ems.
  static float FieldValue(float ems) { return ems * TexelsPerEm / (2 * Spread); }

private:
  struct MadeAhead {
    const Glyph* metrics;
    GlyphField field;
  };

  glm::ivec2 Allocate(glm::ivec2 size);
  const Entry& Place(const FontGlyph& glyph, const GlyphField& field);

  std::unordered_map<const Glyph*, Entry> entries;
  /// Filled row by row from the bottom. Full pages live on in their entries.
  std::shared_ptr<Texture> page;
  glm::ivec2 cursor{0};
  int rowHeight = 0;
  /// Made ahead: the font they belong to, and those that the thread has made and the page does not have yet.
  std::shared_ptr<const Typeface> aheadTypeface;
  std::mutex madeMutex;
  std::vector<MadeAhead> made;
  std::atomic<bool> aheadDone = false;
  /// Ended and joined before the rest goes.
  std::jthread maker;

  ENGINE_TYPE(GlyphAtlas);
};

} // namespace Engine
