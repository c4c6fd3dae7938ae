// Text is UTF-8 in `std::string`. Nothing here depends on the locale or keeps state.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Removes Unicode white space.
std::string Trim(std::string_view text);
std::string TrimStart(std::string_view text);
std::string TrimEnd(std::string_view text);
/// Removes any of the ASCII `characters` from both ends.
std::string Trim(std::string_view text, std::string_view characters);
/// Empty or only white space.
bool IsBlank(std::string_view text);

enum class EmptyPieces { Keep, Remove };
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               EmptyPieces empty = EmptyPieces::Keep);
std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces empty = EmptyPieces::Keep);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
/// Replaces every occurrence, left to right.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

/// Case changes cover accents and keep the number of characters ("ß" stays).
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool Contains(std::string_view text, std::string_view piece);
bool ContainsIgnoreCase(std::string_view text, std::string_view piece);

/// Reads the character at `position`, which is within `text`, and moves past it; a malformed byte or a lone surrogate
/// reads as U+FFFD.
char32_t NextCharacter(std::string_view text, size_t& position);
/// Each malformed byte or lone surrogate becomes U+FFFD.
std::u32string ToUtf32(std::string_view text);
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u32string_view text);
std::string ToUtf8(std::u16string_view text);
size_t CharacterCount(std::string_view text);
/// Whether the text holds a control or formatting character or a line or paragraph separator: a line break, a
/// zero-width space, a change of direction. Such characters let one name pass for another.
bool HasHiddenCharacters(std::string_view text);
/// Whether the text holds white space other than the plain space: a no-break, wide or ideographic space, a tab.
bool HasUnusualSpaces(std::string_view text);
/// What two texts are compared by when a reader should not be able to tell them apart: folded by Unicode
/// compatibility and case (NFKC_Casefold), so that "Ｒｏｂｏ" and "robo" agree, with each run of white space as one
/// plain space and none at either end.
std::string ComparisonKey(std::string_view text);
/// Like `substr`, but counts characters and is cut off at the text's end.
std::string Substring(std::string_view text, size_t first, size_t count = std::string_view::npos);
/// The text of a file: UTF-8 unless a byte-order mark names UTF-16 or UTF-32. The mark is dropped.
std::string DecodeText(std::string_view bytes);

/// Percent-encodes all but letters, digits and "-._~".
std::string EscapeUrl(std::string_view text);

} // namespace Engine
