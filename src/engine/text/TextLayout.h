#pragma once

#include <span>
#include <vector>

#include "engine/reflect/Enum.h"
#include "engine/text/Font.h"
#include "engine/text/Markup.h"
#include "engine/text/TextSpacing.h"

namespace Engine {

/// What becomes of text that its box cannot hold. The first line is never dropped for its height.
ENGINE_DEFINE_ENUM(TextOverflow, Overflow, Truncate, Ellipsis);

struct TextLayoutSettings {
  /// A side of zero sets no limit.
  Rect box;
  /// Where the text sits in the box: (0, 0) is bottom-left and (1, 1) top-right.
  Vec2 alignment{0, 1};
  float fontSize = 40;
  /// When less than `fontSize`, the text shrinks as far as this to fit its box with its words whole.
  float minFontSize = 40;
  bool wrap = true;
  bool rightToLeft = false;
  TextOverflow overflow = TextOverflow::Overflow;
  TextSpacing spacing;

  bool operator==(const TextLayoutSettings&) const = default;
};

struct PlacedCharacter : StyledCharacter {
  FontGlyph glyph;
  /// On the baseline.
  Vec2 pen;
  float size = 0, advance = 0;
  int line = 0;
  /// False for white space and for what was cut off.
  bool visible = false;
};

struct TextLine {
  /// The characters `[begin, end)`, with the white space that ends the line.
  int begin = 0, end = 0;
  float left = 0, width = 0, baseline = 0, ascent = 0, descent = 0;
};

/// Characters placed in a box, in the box's units and whatever the resolution.
struct TextLayout {
  /// One for each character given. An ellipsis takes the place of the first that was cut off.
  std::vector<PlacedCharacter> characters;
  /// The lines shown; never empty.
  std::vector<TextLine> lines;
  /// What the whole text needs, shown or not.
  Vec2 size;
  float fontSize = 0;
  /// The first character that does not fit the box, or -1.
  int firstOverflow = -1;

  /// The caret before the character `index`, as a rectangle without width.
  Rect Caret(int index) const;
  /// The index whose caret is nearest to the point.
  int CaretIndexAt(Vec2 point) const;
};

/// Into `layout` in place of what it held, within its room where that suffices.
void LayOutText(std::span<const StyledCharacter> text, const Font& font, const TextLayoutSettings& settings,
                TextLayout& layout);

/// How far a bold glyph grows on each side, in ems.
inline constexpr float BoldGrowth = 0.018f;

} // namespace Engine
