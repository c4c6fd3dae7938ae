/*
 * Converts, trims, splits, compares and escapes UTF-8 text. Work on characters decodes with
 * NextCharacter and encodes with Append, which both put U+FFFD in place of what is not valid, so
 * loops over malformed text still end and still write valid UTF-8. Searching, splitting and
 * joining work on bytes, which suffices because one UTF-8 character never begins inside another. A
 * character here is a code point, not what a reader sees as one letter.
 */
#include "engine/base/Strings.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <utf8proc.h>

namespace Engine {
namespace {

// Takes three bytes in UTF-8, so text with malformed bytes can grow when it is converted.
constexpr char32_t replacementCharacter = 0xFFFD;

} // namespace

char32_t NextCharacter(std::string_view text, size_t& position) {
  utf8proc_int32_t character = 0;
  const auto length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + position),
                                       static_cast<utf8proc_ssize_t>(text.size() - position), &character);
  // A failed read still moves on by one byte, or the callers' loops would not end. The bytes C3 28
  // give U+FFFD and then "(".
  position += length > 0 ? length : 1;
  return length > 0 ? character : replacementCharacter;
}

namespace {

void Append(std::string& text, char32_t character) {
  const auto code = static_cast<utf8proc_int32_t>(character);
  utf8proc_uint8_t bytes[4];
  // Surrogates and values above 0x10FFFF are not valid code points and are replaced. Four bytes
  // hold the longest encoding.
  const auto length = utf8proc_encode_char(utf8proc_codepoint_valid(code) ? code : replacementCharacter, bytes);
  text.append(reinterpret_cast<const char*>(bytes), length);
}

bool IsWhiteSpace(char32_t character) {
  // These are control characters by category, so the test of separators below would miss them.
  if ((character >= '\t' && character <= '\r') || character == 0x85)
    return true;
  const auto category = utf8proc_category(static_cast<utf8proc_int32_t>(character));
  return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP;
}

// Maps one character to one, so the count stays, though the length in bytes may change; the
// reserved size is only a first guess.
std::string MapCharacters(std::string_view text, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
  std::string result;
  result.reserve(text.size());
  for (size_t position = 0; position < text.size();) {
    const char32_t character = NextCharacter(text, position);
    Append(result, character == U'ß' ? character : map(static_cast<utf8proc_int32_t>(character)));
  }
  return result;
}

// Returns a byte position. It stops at the end of the text, so `count` may be far too large, as
// npos is.
size_t SkipCharacters(std::string_view text, size_t position, size_t count) {
  for (; count > 0 && position < text.size(); --count)
    NextCharacter(text, position);
  return position;
}

/// Decodes wide text whose first unit is its byte-order mark.
template <class Unit> std::string DecodeWide(std::string_view bytes, bool bigEndian) {
  constexpr size_t width = sizeof(Unit);
  std::basic_string<Unit> units;
  // Starts after the mark. Bytes at the end that do not fill a unit are dropped.
  for (size_t position = width; position + width <= bytes.size(); position += width) {
    uint32_t unit = 0;
    for (size_t i = 0; i < width; ++i) {
      // Takes the highest byte first: for the little-endian bytes 41 00 it reads 00, then 41,
      // giving 0x0041. The cast keeps bytes from 0x80 up from being extended by their sign.
      unit = unit << 8 | static_cast<uint8_t>(bytes[position + (bigEndian ? i : width - 1 - i)]);
    }
    units += static_cast<Unit>(unit);
  }
  return ToUtf8(units);
}

} // namespace

std::string Trim(std::string_view text) {
  return TrimEnd(TrimStart(text));
}

std::string TrimStart(std::string_view text) {
  for (size_t position = 0; position < text.size();) {
    const size_t start = position;
    if (!IsWhiteSpace(NextCharacter(text, position)))
      return std::string(text.substr(start));
  }
  return {};
}

std::string TrimEnd(std::string_view text) {
  // Characters can only be decoded forwards, so this remembers the end of the last one that is not
  // white space. For "a b " it is 1, then 3; for blank text it stays 0.
  size_t end = 0;
  for (size_t position = 0; position < text.size();) {
    if (!IsWhiteSpace(NextCharacter(text, position)))
      end = position;
  }
  return std::string(text.substr(0, end));
}

std::string Trim(std::string_view text, std::string_view characters) {
  const size_t first = text.find_first_not_of(characters);
  if (first == std::string_view::npos)
    return {};
  // A first character to keep implies a last one, so the second search cannot fail. Trimming "-"
  // from "--a-" finds 2 both times and keeps one byte.
  return std::string(text.substr(first, text.find_last_not_of(characters) + 1 - first));
}

bool IsBlank(std::string_view text) {
  return TrimStart(text).empty();
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyPieces empty) {
  std::vector<std::string> pieces;
  while (true) {
    // An empty separator would be found at 0 forever, so the text is then one piece. Empty text
    // gives one empty piece, or none with `Remove`.
    const size_t end = separator.empty() ? std::string_view::npos : text.find(separator);
    const auto piece = text.substr(0, end);
    if (!piece.empty() || empty == EmptyPieces::Keep)
      pieces.emplace_back(piece);
    if (end == std::string_view::npos)
      return pieces;
    text.remove_prefix(end + separator.size());
  }
}

std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces empty) {
  return Split(text, std::string_view(&separator, 1), empty);
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
  return fmt::to_string(fmt::join(pieces, separator));
}

// What was put in is not searched again: "aa" to "a" turns "aaa" into "aa". An empty `from`
// changes nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  return Join(Split(text, from), to);
}

std::string ToUpper(std::string_view text) {
  return MapCharacters(text, utf8proc_toupper);
}
std::string ToLower(std::string_view text) {
  return MapCharacters(text, utf8proc_tolower);
}
// Upper case brings together letters with two small forms, such as the Greek "σ" and "ς". "ß" and
// "ss" remain different.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return ToUpper(a) == ToUpper(b);
}
bool Contains(std::string_view text, std::string_view piece) {
  return text.find(piece) != std::string_view::npos;
}

bool ContainsIgnoreCase(std::string_view text, std::string_view piece) {
  return Contains(ToUpper(text), ToUpper(piece));
}

std::u32string ToUtf32(std::string_view text) {
  std::u32string result;
  result.reserve(text.size());
  for (size_t position = 0; position < text.size();)
    result += NextCharacter(text, position);
  return result;
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string result;
  for (const char32_t character : ToUtf32(text)) {
    if (character < 0x10000) {
      result += static_cast<char16_t>(character);
    } else {
      // The upper ten bits go into the first unit and the lower ten into the second: U+1F600
      // becomes D83D DE00. The second needs no subtraction, since 0x10000 has no low bits.
      result += static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10));
      result += static_cast<char16_t>(0xDC00 + (character & 0x3FF));
    }
  }
  return result;
}

std::string ToUtf8(std::u32string_view text) {
  std::string result;
  for (const char32_t character : text)
    Append(result, character);
  return result;
}

std::string ToUtf8(std::u16string_view text) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t character = text[i];
    // Joins a pair only when both halves are there in order: D83D DE00 gives 0x10000 + 0xF400 +
    // 0x200 = 0x1F600. A half on its own goes to Append, which replaces it.
    if ((character & 0xFC00) == 0xD800 && i + 1 < text.size() && (text[i + 1] & 0xFC00) == 0xDC00) {
      character = 0x10000 + ((character & 0x3FF) << 10) + (text[++i] & 0x3FF);
    }
    Append(result, character);
  }
  return result;
}

// A letter followed by a combining accent counts as two.
size_t CharacterCount(std::string_view text) {
  return ToUtf32(text).size();
}

bool HasHiddenCharacters(std::string_view text) {
  return std::ranges::any_of(ToUtf32(text), [](char32_t character) {
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(character))) {
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_CF:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP: return true;
    default: return false;
    }
  });
}

bool HasUnusualSpaces(std::string_view text) {
  return std::ranges::any_of(ToUtf32(text),
                             [](char32_t character) { return character != ' ' && IsWhiteSpace(character); });
}

std::string ComparisonKey(std::string_view text) {
  // utf8proc refuses malformed text, so its bytes become U+FFFD first.
  const std::string wellFormed = ToUtf8(ToUtf32(text));
  utf8proc_uint8_t* mapped = nullptr;
  constexpr auto options = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_COMPAT |
                                                          UTF8PROC_CASEFOLD | UTF8PROC_IGNORE);
  const auto length = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(wellFormed.data()),
                                   static_cast<utf8proc_ssize_t>(wellFormed.size()), &mapped, options);
  // Takes ownership before the length is checked, so that the throw frees the buffer too. `folded`
  // looks into this buffer.
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(mapped, &std::free);
  if (length < 0)
    throw std::runtime_error(utf8proc_errmsg(length));

  const std::string_view folded(reinterpret_cast<const char*>(mapped), static_cast<size_t>(length));
  std::string key;
  bool spaced = false;
  for (size_t position = 0; position < folded.size();) {
    const char32_t character = NextCharacter(folded, position);
    if (IsWhiteSpace(character)) {
      // A space is only noted here and written before the next visible character, so none begins
      // or ends the key: " a  b " becomes "a b".
      spaced = !key.empty();
      continue;
    }
    if (spaced)
      key += ' ';
    spaced = false;
    Append(key, character);
  }
  return key;
}

// Starting past the end gives an empty string. From "héllo", 1 and 2 take the three bytes of "él".
std::string Substring(std::string_view text, size_t first, size_t count) {
  const size_t start = SkipCharacters(text, 0, first);
  return std::string(text.substr(start, SkipCharacters(text, start, count) - start));
}

std::string DecodeText(std::string_view bytes) {
  using namespace std::string_view_literals;
  // Must be tested before UTF-16, whose little-endian mark is the first half of this one. The `sv`
  // keeps the zero bytes, at which a plain literal would end.
  if (bytes.starts_with("\xFF\xFE\0\0"sv))
    return DecodeWide<char32_t>(bytes, false);
  if (bytes.starts_with("\0\0\xFE\xFF"sv))
    return DecodeWide<char32_t>(bytes, true);
  if (bytes.starts_with("\xFF\xFE"))
    return DecodeWide<char16_t>(bytes, false);
  if (bytes.starts_with("\xFE\xFF"))
    return DecodeWide<char16_t>(bytes, true);
  // The bytes are passed on unchecked, so malformed UTF-8 stays until a later function decodes it.
  return std::string(bytes.substr(bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0));
}

std::string EscapeUrl(std::string_view text) {
  std::string result;
  for (const char c : text) {
    const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                       Contains("-._~", std::string_view(&c, 1));
    // Works on bytes, so "é" becomes "%C3%A9". The cast keeps the value within two digits.
    result += plain ? std::string(1, c) : fmt::format("%{:02X}", static_cast<uint8_t>(c));
  }
  return result;
}

} // namespace Engine
