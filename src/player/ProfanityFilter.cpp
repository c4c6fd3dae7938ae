/*
 * Reduces a name to plain lower-case letters and looks for listed fragments and words in it. List
 * entries must be lower-case letters too, or they never match.
 */
#include "player/ProfanityFilter.h"

#include "engine/base/Strings.h"
#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {
namespace {

/// Lower-case words separated by blanks.
std::string Normalise(std::string_view text) {
  // The two strings pair up by position, so they must stay equally long: "h3ll0" becomes "hello".
  constexpr std::string_view signs = "013457@$";
  constexpr std::string_view letters = "oieastas";
  std::string plain = ToLower(text);
  for (char& character : plain) {
    if (const std::size_t sign = signs.find(character); sign != std::string_view::npos)
      character = letters[sign];
    else if (static_cast<unsigned char>(character) < 0x80 && (character < 'a' || character > 'z'))
      character = ' ';
  }
  return plain;
}

} // namespace

ENGINE_REGISTER(ProfanityFilter, type) {
  type.Base<Asset>().Field("fragments", &ProfanityFilter::fragments).Field("words", &ProfanityFilter::words);
}

bool ProfanityFilter::ContainsProfanity(std::string_view text) const {
  // The outer blanks let a word match at either end of the name.
  const std::string spaced = " " + Normalise(text) + " ";
  // Without blanks, "s p 4 m" becomes "spam".
  const std::string joined = Replace(spaced, " ", "");
  return std::ranges::any_of(fragments,
                             [&joined](const std::string& fragment) { return Contains(joined, fragment); }) ||
         std::ranges::any_of(words, [&spaced](const std::string& word) { return Contains(spaced, " " + word + " "); });
}

} // namespace Kivo4
