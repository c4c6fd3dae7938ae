/*
 * Follows text from markup to pixels: parsing into styled characters, breaking and fitting them
 * into lines, finding carets and glyphs, and drawing. The helpers turn each stage back into a
 * plain string, so a test can state the outcome as text. Widths are measured from a layout without
 * a box instead of being written as numbers, so the expectations do not hang on the metrics of one
 * font.
 */
#include "engine/base/Strings.h"
#include "engine/canvas/Text.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

using testing::Test;

namespace Engine {
namespace {

// Drops the styles and joins the code points, so only what would be visible is compared.
std::string Shown(std::span<const StyledCharacter> characters) {
  std::u32string text;
  for (const StyledCharacter& character : characters)
    text += character.code;
  return ToUtf8(text);
}

std::vector<StyledCharacter> Parsed(std::string_view text) {
  std::vector<StyledCharacter> characters;
  ParseMarkup(text, characters);
  return characters;
}

TEST(Markup, WhatIsNoTagShowsAsText) {
  // Tags ignore case and may close out of order. What stays visible is a closing tag that nothing
  // opened, a value that makes no sense, an unfinished tag, and everything inside noparse. A byte
  // that is not valid UTF-8 becomes the replacement mark.
  for (const auto& [source, shown] : std::map<std::string, std::string>{
           {"<B><i>a</b></I><br>b", "a\nb"},
           {"1 < 2 <b>> 0", "1 < 2 > 0"},
           {"a</b><color=nonsense><size=nan><size=1e30><>", "a</b><color=nonsense><size=nan><size=1e30><>"},
           {"<noparse><b><br></noparse><u>a", "<b><br>a"},
           {"a\xFF<b", "a\uFFFD<b"}})
    EXPECT_EQ(Shown(Parsed(source)), shown);
}

TEST(Markup, StylesNestAndIndexesCountCharacters) {
  const auto text = Parsed("é<color=red><size=50%>a<color=#00FF0080><b>b</color>c</size></color>d");
  // The é counts as one character although it takes two bytes: 1 for it, 11 for the color tag and
  // 10 for the size tag put the "a" at 22.
  EXPECT_EQ(text[1].sourceIndex, 22);
  EXPECT_EQ(text[1].style.sizeFactor, 0.5f);
  EXPECT_EQ(text[2].style.color, Color::Parse("#00FF0080"));
  // Closing the inner color brings back the red around it, not the absence of a color.
  EXPECT_EQ(text[3].style.color, (Color{1, 0, 0, 1}));
  // The bold tag is never closed, so it lasts to the end, while color and size have been closed
  // again.
  EXPECT_TRUE(!text[4].style.color && text[4].style.bold && text[4].style.sizeFactor == 1);
  const auto named = Parsed("<color=Green>a<color=NAVY>b");
  EXPECT_EQ(named[0].style.color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(named[1].style.color, Color::Parse("#000080"));
}

class Typesetting : public Test {
protected:
  static TextLayout LayOut(std::string_view text, const TextLayoutSettings& settings) {
    TextLayout layout;
    // The default font is there only while an engine runs, which the fixture's driver sees to.
    LayOutText(Parsed(text), *Font::Default(), settings, layout);
    return layout;
  }
  /// What is drawn, with "|" after each line.
  static std::string Lines(const TextLayout& layout) {
    std::string text;
    for (const TextLine& line : layout.lines) {
      // A line is a half-open range of positions in the layout's characters, not a string of its
      // own.
      for (int i = line.begin; i < line.end; ++i)
        text += ToUtf8(std::u32string(1, layout.characters[i].code));
      // Spaces at a break still belong to the line they end, so they are trimmed before comparing.
      text = TrimEnd(text) + "|";
    }
    return text;
  }

  Testing::Driver driver;
};

TEST_F(Typesetting, LinesBreakBetweenWordsAndInsideOnlyThoseThatAreTooLong) {
  // The box is exactly as wide as two words and their space. Spaces that overhang at a break do
  // not push a word down, a hyphen allows a break after it, and a word longer than the box is
  // split where it must be. A final newline opens an empty last line, and even empty text has one
  // line.
  const float width = LayOut("oooo oooo", {}).size.x;
  for (const auto& [text, lines] : std::map<std::string, std::string>{{"oooo oooo  oooo", "oooo oooo|oooo|"},
                                                                      {"oooo oooo !", "oooo|oooo !|"},
                                                                      {"ooooo-ooooo", "ooooo-|ooooo|"},
                                                                      {"oooooooooo", "oooooooo|oo|"},
                                                                      {"o\n\no\n", "o||o||"},
                                                                      {"", "|"}})
    EXPECT_EQ(Lines(LayOut(text, {.box = {0, 0, width, 0}})), lines);
  // The box is narrower than any letter, yet each line takes one, or the breaking would never get
  // on.
  EXPECT_EQ(Lines(LayOut("ab", {.box = {0, 0, 1, 1}})), "a|b|");
}

TEST_F(Typesetting, WhatDoesNotFitShrinksOrIsCut) {
  const std::string text = "oooo oooo oooo oooo";
  // The height of 60 has room for one line at the normal size but not for two.
  const Rect box{0, 0, LayOut("oooo oooo", {}).size.x, 60};
  // "oooo oooo " takes positions 0 to 9, so the third word, at 10, is the first to fall outside.
  EXPECT_EQ(LayOut(text, {.box = box}).firstOverflow, 10);
  EXPECT_EQ(Lines(LayOut(text, {.box = box, .overflow = TextOverflow::Truncate})), "oooo oooo|");
  // The ellipsis needs room of its own, so two letters give way to it. Without wrapping the cut
  // comes at the side instead of below, with the same outcome.
  for (const bool wrap : {true, false})
    EXPECT_EQ(Lines(LayOut(text, {.box = box, .wrap = wrap, .overflow = TextOverflow::Ellipsis})), "oooo oo…|");

  const TextLayout shrunk = LayOut(text, {.box = box, .minFontSize = 10});
  // -1 means that everything fits.
  EXPECT_EQ(shrunk.firstOverflow, -1);
  EXPECT_NEAR(shrunk.size.y, 60, 1) << "no smaller than it must be";
  // With leave to shrink, a long word is made smaller rather than split, although there is height
  // to spare for a second line.
  EXPECT_EQ(Lines(LayOut("oooooooooo", {.box = {0, 0, box.width, 500}, .minFontSize = 10})), "oooooooooo|");

  // A word too long even at the smallest size goes on shrinking, whole, rather than spill out at the sides.
  const std::string word(20, 'o');
  for (const bool wrap : {true, false}) {
    const TextLayout small = LayOut(word, {.box = {0, 0, box.width, 500}, .minFontSize = 30, .wrap = wrap});
    EXPECT_EQ(Lines(small), word + "|");
    EXPECT_EQ(small.firstOverflow, -1);
    EXPECT_GT(small.size.x, 0.97f * box.width) << "no smaller than it must be";
  }
}

TEST_F(Typesetting, ATextIsParsedAndLaidOutIntoTheRoomOfTheLastAsIfAfresh) {
  // Each is laid out where the one before it was: nothing of a longer or differently styled text stays behind.
  const TextLayoutSettings cut{.box = {0, 0, LayOut("oooo", {}).size.x, 60}, .overflow = TextOverflow::Ellipsis};
  // Both containers are passed on from round to round. The texts go from long and bold through
  // short to empty and back, so leftovers of any round would show in the next.
  std::vector<StyledCharacter> characters;
  TextLayout layout;
  for (const std::string_view text : {"<b>oooo oooo oooo</b>\nooo", "<size=50%>o</size>o<br>", "", "<u>oo"}) {
    ParseMarkup(text, characters);
    LayOutText(characters, *Font::Default(), cut, layout);
    const std::vector<StyledCharacter> fresh = Parsed(text);
    // An assertion that ends the test, because the loop below reads both lists by the same
    // position and would run past a shorter one.
    ASSERT_EQ(Shown(characters), Shown(fresh)) << text;
    for (std::size_t i = 0; i < fresh.size(); ++i)
      EXPECT_TRUE(characters[i].sourceIndex == fresh[i].sourceIndex &&
                  characters[i].style.bold == fresh[i].style.bold &&
                  characters[i].style.sizeFactor == fresh[i].style.sizeFactor &&
                  characters[i].style.underline == fresh[i].style.underline)
          << text << " at " << i;
    const TextLayout alone = LayOut(text, cut);
    EXPECT_EQ(Lines(layout), Lines(alone)) << text;
    EXPECT_EQ(layout.characters.size(), alone.characters.size()) << text;
    EXPECT_EQ(layout.firstOverflow, alone.firstOverflow) << text;
    EXPECT_EQ(layout.size, alone.size) << text;
    EXPECT_EQ(layout.fontSize, alone.fontSize) << text;
  }
}

TEST_F(Typesetting, EveryCaretIsFoundAgainAtItsOwnPlace) {
  const TextLayout layout = LayOut("Fève 🫘 géante\n\nPod", {.box = {-100, -200, 200, 400}, .alignment = {0.5f, 0.5f}});
  // There is one more caret than there are characters, the last standing after the end; hence the
  // <=. The blank line has to keep a caret of its own.
  for (int index = 0; index <= std::ssize(layout.characters); ++index)
    EXPECT_EQ(layout.CaretIndexAt(layout.Caret(index).Center()), index);
  // 99 lies beyond the end and is taken as the last caret. The box is centered on 0 and so is the
  // text, so the top of the first line is as far above 0 as the bottom of the last is below.
  EXPECT_NEAR(layout.Caret(0).Max().y, -layout.Caret(99).y, 0.01);
}

TEST_F(Typesetting, MissingGlyphsComeFromTheFallbackOrShowAMark) {
  const auto font = Font::Default();
  // A different typeface shows that the star came from a fallback, and the next check that it is a
  // real glyph and not the mark for a missing one.
  EXPECT_NE(font->Find(U'★').typeface, font->Find(U'ß').typeface);
  EXPECT_NE(font->Find(U'★').metrics, font->Find(0xFFFD).metrics);
  // No fallback has this character, so it gets the glyph of U+FFFD.
  EXPECT_EQ(font->Find(U'豆').metrics, font->Find(0xFFFD).metrics);
}

TEST_F(Typesetting, ALabelWithoutASizeFollowsItsText) {
  const auto text = driver.SpawnOnCanvas(R"({"RectTransform": {"anchor": "center"}, "Text": {"text": "Bean"}})")
                        ->GetComponent<Text>();
  const Vec2 one = text->GetRect().Size();
  // No frame is run afterwards: the rectangle must follow as soon as it is asked for. Twice the
  // letters and twice the lines double both sides.
  text->SetText("BeanBean\nBean");
  EXPECT_NEAR(text->GetRect().Size().x, 2 * one.x, 0.01);
  EXPECT_NEAR(text->GetRect().Size().y, 2 * one.y, 0.01);
  EXPECT_EQ(text->GetLayout().fontSize, text->FontSize());
}

TEST_F(Typesetting, AGlyphIsDrawnSharplyInsideItsOutlineAtEverySize) {
  const auto text =
      driver.SpawnOnCanvas(R"({"Text": {"text": "I", "color": "#FF0000", "material": {"outline": "#00FF00"}}})")
          ->GetComponent<Text>();
  for (const float size : {120.0f, 1200.0f}) {
    text->SetFontSize(size);
    const Bitmap picture = driver.Screenshot();
    int face = 0, outline = 0, blurred = 0;
    // Only the middle row of pixels is counted, where the "I" is a plain upright bar with an
    // outline on both sides.
    for (const Color32 pixel : std::span(picture.pixels).subspan(picture.height / 2 * picture.width, picture.width)) {
      face += pixel.r > 240 && pixel.g < 15;
      outline += pixel.g > 240 && pixel.r < 15;
      // A pixel with both red and green in it is a blend of face and outline. The limit of 4 is
      // the same at both sizes, so the edge may not grow softer as the letter grows.
      blurred += std::min(pixel.r, pixel.g) >= 15 && pixel.b < 15;
    }
    const Quad& corners = text->EditCharacters()[0].corners;
    EXPECT_NEAR(face, (corners[3].x - corners[0].x) / 2, 3);
    // 10.8 pixels for both sides together at size 120, and 108 at size 1200.
    EXPECT_NEAR(outline, 0.09 * size, 3);
    EXPECT_LE(blurred, 4);
  }
}

} // namespace
} // namespace Engine
