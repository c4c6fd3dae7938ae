/*
 * Breaks styled characters into lines, picks a font size that fits the box, and places the lines
 * in it. `LayOutText` builds a `Typesetter` that works directly in the caller's `TextLayout`: its
 * constructor copies the characters in and finds their glyphs, then `Run` breaks lines, shrinks
 * the size if needed, cuts what does not fit and places the rest. Line breaking starts afresh for
 * every size tried, while placing comes last, because the height it aligns is that of the lines
 * left after cutting.
 */
#include "engine/text/TextLayout.h"

namespace Engine {
namespace {

/// A box made to measure must hold its text in spite of rounding.
constexpr float Tolerance = 0.01f;
constexpr float SpacingUnit = 0.01f;
// Seven halvings narrow a range from 10 to 40 down to 30 / 128, about 0.23.
constexpr int ShrinkSteps = 7;
constexpr char32_t NoBreakSpace = 0xA0, NarrowNoBreakSpace = 0x202F, ZeroWidthSpace = 0x200B, Ellipsis = 0x2026;

bool IsBreakingSpace(char32_t code) {
  return code <= U' ' || code == ZeroWidthSpace;
}

/// French sets a space before these marks, and none of them may start a line.
bool ClingsToWordBefore(char32_t code) {
  return std::u32string_view(U"!?:;»%").find(code) != std::u32string::npos;
}

float Limit(float side) {
  return side > 0 ? side : std::numeric_limits<float>::infinity();
}

class Typesetter {
public:
  Typesetter(std::span<const StyledCharacter> text, const Font& font, const TextLayoutSettings& settings,
             TextLayout& layout)
      : font(font), settings(settings), layout(layout) {
    layout.size = {};
    layout.fontSize = 0;
    layout.firstOverflow = -1;
    characters.clear();
    for (const StyledCharacter& character : text)
      characters.push_back({character, font.Find(Shown(character.code))});
  }

  void Run() {
    BreakLines(settings.fontSize);
    if (!Fits() && settings.minFontSize < settings.fontSize) {
      Shrink(settings.minFontSize, settings.fontSize, &Typesetter::Fits);
      // A word that cannot be broken, even at the smallest size, shrinks further rather than spill out at the sides.
      if (!FitsAcross() && settings.overflow == TextOverflow::Overflow)
        Shrink(0, settings.minFontSize, &Typesetter::FitsAcross);
    }
    layout.firstOverflow = FirstOverflow();
    if (layout.firstOverflow >= 0 && settings.overflow != TextOverflow::Overflow)
      Cut();
    Place();
  }

private:
  static char32_t Shown(char32_t code) { return IsBreakingSpace(code) || code == NarrowNoBreakSpace ? U' ' : code; }

  float Spacing(float hundredths) const { return hundredths * SpacingUnit * layout.fontSize; }

  void Measure(PlacedCharacter& character) const {
    const CharacterStyle& style = character.style;
    // Offsets given by tags shrink along with the text: with `<size=+8>` and a font size of 40
    // laid out at 20, the size is 20 + 8 * 0.5 = 24.
    const float shrunk = settings.fontSize > 0 ? layout.fontSize / settings.fontSize : 1;
    character.size = std::max(0.0f, layout.fontSize * style.sizeFactor + style.sizeOffset * shrunk);
    character.visible = Shown(character.code) != U' ' && character.code != NoBreakSpace;

    float ems = character.glyph.metrics->advance + (style.bold ? 2 * BoldGrowth : 0);
    if (character.code == U'\t')
      ems *= 4;
    character.advance = ems * character.size + Spacing(settings.spacing.character);
    if (character.code == U' ')
      character.advance += Spacing(settings.spacing.word);
    // Has to come last, since it also takes back the letter spacing added above. Line feeds, other
    // control characters and zero width spaces take no room, but tabs keep theirs.
    if (character.code < U' ' ? character.code != U'\t' : character.code == ZeroWidthSpace)
      character.advance = 0;
  }

  bool CanBreakBefore(int index) const {
    const char32_t before = characters[index - 1].code, code = characters[index].code;
    if (IsBreakingSpace(before))
      return !ClingsToWordBefore(code);
    // A hyphen allows a break after it only when something visible stands before it, so
    // "well-known" can split but the minus of " -5" stays with its number.
    return before == U'-' && index >= 2 && characters[index - 2].visible;
  }

  /// The end of the line that starts at `begin`.
  int FindLineEnd(int begin) {
    float width = 0;
    int lastBreak = begin;
    for (int index = begin; index < std::ssize(characters); ++index) {
      const PlacedCharacter& character = characters[index];
      if (character.code == U'\n')
        return index + 1;
      width += character.advance;
      // The first character is accepted whatever its width, so that `BreakLines` always moves on.
      // White space does not overflow a line; it hangs past the edge, and `Width` leaves it out.
      if (index == begin || IsBreakingSpace(character.code))
        continue;
      if (CanBreakBefore(index))
        lastBreak = index;
      if (settings.wrap && width > room.x + Tolerance) {
        // Without an earlier place to break, the word is split before this character, and
        // `brokeWord` makes `FitsAcross` fail so that `Run` tries a smaller size where it may.
        brokeWord |= lastBreak == begin;
        return lastBreak == begin ? index : lastBreak;
      }
    }
    return int(characters.size());
  }

  float Width(int begin, int end) const {
    while (end > begin && IsBreakingSpace(characters[end - 1].code))
      --end;
    float width = 0;
    for (int index = begin; index < end; ++index)
      width += characters[index].advance;
    return width;
  }

  /// Baselines count down from the top of the text until `Place` moves them into the box.
  void BreakLines(float fontSize) {
    layout.fontSize = fontSize;
    layout.lines.clear();
    layout.size = {};
    brokeWord = false;
    for (PlacedCharacter& character : characters)
      Measure(character);

    float top = 0;
    for (int begin = 0;;) {
      const int end = FindLineEnd(begin);
      // An empty line, from empty text or after a final line feed, has no characters to measure
      // and takes the font size.
      float size = begin == end ? fontSize : 0;
      for (int index = begin; index < end; ++index)
        size = std::max(size, characters[index].size);
      TextLine line{begin, end, 0, Width(begin, end), 0, font.Ascent() * size, font.Descent() * size};
      line.baseline = top - line.ascent;
      layout.lines.push_back(line);
      layout.size = {std::max(layout.size.x, line.width), line.descent - line.baseline};

      // A line feed at the very end still opens one more, empty line, where the caret can stand.
      const bool endsParagraph = end > begin && characters[end - 1].code == U'\n';
      if (end == std::ssize(characters) && !endsParagraph)
        return;
      top = -layout.size.y - Spacing(settings.spacing.line + (endsParagraph ? settings.spacing.paragraph : 0));
      begin = end;
    }
  }

  bool FitsAcross() const { return !brokeWord && layout.size.x <= room.x + Tolerance; }
  bool Fits() const { return FitsAcross() && layout.size.y <= room.y + Tolerance; }

  /// The largest size between the two that fits, or else `fitting`.
  void Shrink(float fitting, float tooLarge, bool (Typesetter::*fits)() const) {
    for (int step = 0; step < ShrinkSteps; ++step) {
      BreakLines((fitting + tooLarge) / 2);
      ((this->*fits)() ? fitting : tooLarge) = layout.fontSize;
    }
    // The last size tried may have been too large, so the lines are broken once more at the one
    // kept.
    BreakLines(fitting);
  }

  /// How far the line gets within `width`.
  int FittingEnd(const TextLine& line, float width) const {
    int end = line.begin;
    while (end < line.end && (width -= characters[end].advance) >= -Tolerance)
      ++end;
    return end;
  }

  int FirstOverflow() const {
    for (const TextLine& line : layout.lines) {
      if (line.begin == line.end)
        continue;
      if (line.begin > 0 && line.descent - line.baseline > room.y + Tolerance)
        return line.begin;
      if (line.width > room.x + Tolerance)
        return FittingEnd(line, room.x);
    }
    return -1;
  }

  // Needs `firstOverflow` to be a valid index. Lines that start there or later go, except the
  // first, and so do later paragraphs when an unwrapped line is too wide. `layout.size` keeps the
  // measure of the whole text.
  void Cut() {
    int cut = layout.firstOverflow;
    while (layout.lines.size() > 1 && layout.lines.back().begin >= cut)
      layout.lines.pop_back();
    TextLine& last = layout.lines.back();
    last.end = cut;

    if (settings.overflow == TextOverflow::Ellipsis) {
      PlacedCharacter dots = characters[cut];
      dots.code = Ellipsis;
      dots.glyph = font.Find(Ellipsis);
      Measure(dots);
      // The ellipsis has the style of the first character cut off and needs room of its own: with
      // 50 units, dots of 10 and letters of 12, three letters stay and the dots run from 36 to 46.
      cut = FittingEnd(last, room.x - dots.advance);
      while (cut > last.begin && !characters[cut - 1].visible)
        --cut;
      dots.sourceIndex = characters[cut].sourceIndex;
      characters[cut] = dots;
      last.end = cut + 1;
    }
    last.width = Width(last.begin, last.end);
    for (PlacedCharacter& character : characters | std::views::drop(last.end))
      character.visible = false;
  }

  void Place() {
    const Rect& box = settings.box;
    const float height = layout.lines.back().descent - layout.lines.back().baseline;
    // Alignment shares out the room left over: text 30 high in a box from 0 to 100 has its top at
    // 30, 65 or 100 for an alignment of 0, 0.5 or 1.
    const float top = box.y + height + (box.height - height) * settings.alignment.y;
    for (int number = 0; TextLine & line : layout.lines) {
      line.baseline += top;
      line.left = box.x + (box.width - line.width) * settings.alignment.x;
      float offset = 0;
      for (int index = line.begin; index < line.end; ++index) {
        PlacedCharacter& character = characters[index];
        const float x = settings.rightToLeft ? line.width - offset - character.advance : offset;
        character.pen = {line.left + x, line.baseline};
        character.line = number;
        offset += character.advance;
      }
      ++number;
    }
  }

  const Font& font;
  const TextLayoutSettings& settings;
  // Members are initialised in the order declared here: `room` reads `settings` and `characters`
  // refers into `layout`, so each must follow the one it uses.
  const Vec2 room{Limit(settings.box.width), Limit(settings.box.height)};
  TextLayout& layout;
  std::vector<PlacedCharacter>& characters = layout.characters;
  bool brokeWord = false;
};

} // namespace

Rect TextLayout::Caret(int index) const {
  // Characters cut off were never given a line or a pen position, so the index stops at the end of
  // the last line shown.
  index = std::clamp(index, 0, lines.back().end);
  const TextLine& line = index < lines.back().end ? lines[characters[index].line] : lines.back();
  float x = line.left;
  if (index < line.end)
    x = characters[index].pen.x;
  else if (index > line.begin)
    x = characters[index - 1].pen.x + characters[index - 1].advance;
  return {x, line.baseline - line.descent, 0, line.ascent + line.descent};
}

int TextLayout::CaretIndexAt(Vec2 point) const {
  const auto line = std::find_if(lines.begin(), lines.end() - 1, [&](const TextLine& candidate) {
    return point.y >= candidate.baseline - candidate.descent;
  });
  // The caret after the last character of any other line stands on the next one.
  const int end = line == lines.end() - 1 ? line->end : line->end - 1;
  int index = line->begin;
  // Passing a character's middle moves the caret behind it: with advances of 10 from 0, a point at
  // 14 gives 1 and one at 16 gives 2.
  while (index < end && point.x > characters[index].pen.x + characters[index].advance / 2)
    ++index;
  return index;
}

void LayOutText(std::span<const StyledCharacter> text, const Font& font, const TextLayoutSettings& settings,
                TextLayout& layout) {
  Typesetter(text, font, settings, layout).Run();
}

} // namespace Engine
