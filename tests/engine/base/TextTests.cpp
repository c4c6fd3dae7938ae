/*
 * Checks the text helpers: characters, splitting, numbers, colours, format patterns and regular
 * expressions. Several expectations rest on counting characters, not UTF-8 bytes. Malformed input
 * gives an empty optional from the Try functions and the colour parser, and an exception from
 * ParseInt, FormatText and the Regex constructor.
 */
#include <gmock/gmock.h>

#include "engine/base/Errors.h"
#include "engine/base/FormatText.h"
#include "engine/base/Math.h"
#include "engine/base/Numbers.h"
#include "engine/base/Regex.h"
#include "engine/base/Strings.h"

using namespace Engine;
using namespace std::string_view_literals;
using testing::ElementsAre;

TEST(Strings, WorkOnCharactersNotBytes) {
  EXPECT_EQ(Trim("\u00A0\t é a\n"), "é a");
  EXPECT_TRUE(IsBlank(" \u2003\r"));
  EXPECT_EQ(ToUpper("Größe éñ"), "GRÖßE ÉÑ");
  // The "ñ" takes two bytes, so cutting by bytes would give a different piece.
  EXPECT_EQ(Substring("añob", 1, 2), "ño");
  EXPECT_EQ(Substring("ab", 5), "");
  EXPECT_EQ(ToUtf16("a\U0001F600"), u"a\U0001F600");
  EXPECT_EQ(ToUtf8(u"a\U0001F600"), "a\U0001F600");
  // Each stray byte becomes one replacement character, also the last, which starts a sequence that
  // never continues.
  EXPECT_EQ(ToUtf32("a\xFF\xC3"), U"a\uFFFD\uFFFD");
  // The byte order mark selects little-endian UTF-16. The suffix keeps the zero bytes, at which a
  // plain literal would end.
  EXPECT_EQ(DecodeText("\xFF\xFE\xE9\0x\0"sv), "éx");
  EXPECT_EQ(DecodeText("\xEF\xBB\xBF{}"), "{}");
}

TEST(Strings, ComparisonKeysAgreeForTextsThatReadAlike) {
  // Full-width letters become plain lower-case ones, outer spaces go and a run of unusual spaces
  // shrinks to one.
  EXPECT_EQ(ComparisonKey(" \uFF32\uFF4F\uFF42\uFF4F\u00A0\u3000RUNNER\t"), "robo runner");
  EXPECT_EQ(ComparisonKey("Stra\u00DFe \u2460"), "strasse 1");
  EXPECT_EQ(ComparisonKey("e\u0301\xFF"), "\u00E9\uFFFD");
  EXPECT_TRUE(HasUnusualSpaces("a\u202Fb"));
  EXPECT_FALSE(HasUnusualSpaces("a  b"));
}

TEST(Strings, SplitKeepsEmptyPiecesUnlessTold) {
  EXPECT_THAT(Split(",a,,", ','), ElementsAre("", "a", "", ""));
  EXPECT_THAT(Split(",a,,b", ',', EmptyPieces::Remove), ElementsAre("a", "b"));
  // Inserted text is not searched again, or this would never end.
  EXPECT_EQ(Replace("aXa", "a", "aa"), "aaXaa");
}

TEST(Numbers, ParsingTakesTheWholeTextOrNothing) {
  EXPECT_EQ(TryParseInt(" +341\n"), 341);
  // 2147483648 is one more than an int can hold.
  for (const char* bad : {"", "1.5", "1,000", "+-1", "2147483648", "12x", "1e3"})
    EXPECT_FALSE(TryParseInt(bad)) << bad;
  EXPECT_EQ(TryParseFloat("-1.5E+02"), -150.f);
  for (const char* bad : {"1,5", "inf", ".", "1e999"})
    EXPECT_FALSE(TryParseFloat(bad)) << bad;
  EXPECT_THROW(ParseInt("x"), FormatException);
}

TEST(Numbers, Formats) {
  // Halves round away from zero by the decimal digits shown: 0.005f is slightly less than 0.005 in
  // binary, yet gives 0.01. A value that rounds to zero loses its minus sign, and with "#.#" it
  // leaves no text at all.
  const std::tuple<float, const char*, const char*> cases[] = {
      {4.99f, "", "4.99"},
      {3, "", "3"},
      {0, "", "0"},
      {1e-5f, "", "1E-05"},
      {1e-4f, "", "0.0001"},
      {0.5f, "#.#", ".5"},
      {0.04f, "#.#", ""},
      {9.96f, "#.#", "10"},
      {1234567.5f, "N0", "1,234,568"},
      {-0.004f, "F2", "0.00"},
      {0.005f, "F2", "0.01"},
      {0.0005f, "F2", "0.00"},
      {7, "00", "07"},
      {-7, "00", "-07"},
      {0.25f, "0%", "25%"},
      {1.f / 3, "G7", "0.3333333"},
      {123456789.f, "G7", "1.234568E+08"},
      {1234567, "G7", "1234567"},
  };
  for (const auto& [value, format, text] : cases)
    EXPECT_EQ(FormatNumber(value, format), text) << value << format;
  // The lowest value has no positive counterpart in 64 bits, so it can't be formatted by negating
  // it first.
  EXPECT_EQ(FormatNumber(std::numeric_limits<int64_t>::min(), "N0"), "-9,223,372,036,854,775,808");
  EXPECT_EQ(FormatNumber(10, "X2"), "0A");
  EXPECT_EQ(RoundHalfToEven(2.5), 2);
  EXPECT_EQ(RoundHalfToEven(3.5), 4);
}

TEST(Colors, ReadHexadecimalNotationAndHtmlNames) {
  // A short digit is doubled, so an alpha of 8 means 0x88, which is 136 / 255 or 8 / 15. Names
  // must match as a whole, in either case, and "tomato" is not among those known.
  const std::pair<const char*, std::optional<Color>> cases[] = {{"#F00", Color{1, 0, 0}},
                                                                {"#FF000080", Color{1, 0, 0, 128 / 255.f}},
                                                                {"#0f08", Color{0, 1, 0, 8 / 15.f}},
                                                                {"Navy", Color{0, 0, 128 / 255.f}},
                                                                {"red", Color{1, 0, 0}},
                                                                {"#GG0000", std::nullopt},
                                                                {"#FF000", std::nullopt},
                                                                {"", std::nullopt},
                                                                {"reddish", std::nullopt},
                                                                {"tomato", std::nullopt}};
  for (const auto& [text, color] : cases)
    EXPECT_EQ(Color::Parse(text), color) << text;
}

TEST(FormatText, FillsFieldsAndRefusesBrokenPatterns) {
  // The doubled braces print one brace each, and the argument "{1}" is inserted without being read
  // as a field. A negative width pads on the right, counting "é" as one character.
  EXPECT_EQ(FormatText("{1:00}H {{{0}}} {2,-3}|{3,5}", "{1}", 5, "é", true), "05H {{1}} é  | True");
  for (const char* bad : {"{1}", "{0", "}", "{x}", "{-1}", "{0,99999999}"}) {
    EXPECT_THROW(FormatText(bad, 1), FormatException) << bad;
  }
}

TEST(Regex, MatchesAndReplaces) {
  const Regex tag("<(b|i)(=\\w+)?>(.*?)<", {.ignoreCase = true});
  // The second group takes no part in the match and is reported as empty, so the later groups keep
  // their numbers.
  EXPECT_THAT(tag.Match("\xFF <B>é</B>")->groups, ElementsAre("<B>é<", "B", "", "é"));
  EXPECT_EQ(Regex("(\\w)(\\d)").Replace("a1 b2", "$2$$$1"), "1$a 2$b");
  // The empty pattern matches before, between and after the two characters, but not between the
  // two bytes of "é".
  EXPECT_EQ(Regex("x*").Replace("éa", "-"), "-é-a-");
  EXPECT_FALSE(Regex(Regex::Escape("a.(")).IsMatch("ab("));
  EXPECT_THROW(Regex("("), ArgumentException);
}

// A matcher that recurses once per character could run out of stack on a text this long.
TEST(Regex, CopesWithALongText) {
  const Regex failure("(400.+ServiceUnavailable)|(test error)");
  EXPECT_FALSE(failure.IsMatch("400" + std::string(100'000, 'x')));
  EXPECT_TRUE(failure.IsMatch(std::string(100'000, 'x') + "test error"));
}
