/*
 * Loads fonts and finds the glyph for a character: first in the font's own typeface, then in the
 * fallbacks, then as a replacement mark. The settings asset names the default font and the
 * fallbacks, and both are loaded when first asked for and then kept.
 */
#include "engine/text/Font.h"

#include "engine/base/AppStatic.h"
#include "engine/content/Assets.h"
#include "engine/reflect/Register.h"

namespace Engine {
namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

std::shared_ptr<FontSettings> Settings() {
  return Assets::Load<FontSettings>("Fonts");
}

} // namespace

ENGINE_REGISTER(FontSettings, type) {
  type.Base<Asset>().Field("default", &FontSettings::defaultFont).Field("fallbacks", &FontSettings::fallbacks);
}

ENGINE_REGISTER(Font, type) {
  type.Base<Asset>().Declare(AssetFormat{".ttf", &Font::Load});
}

std::shared_ptr<Asset> Font::Load(const AssetFile& file) {
  try {
    return std::make_shared<Font>(std::string(file.bytes));
  } catch (const FormatException& failure) {
    throw FormatException(fmt::format("{}: {}", file.source, failure.what()));
  }
}

std::shared_ptr<Font> Font::Default() {
  // Every label asks whenever it is measured.
  static AppStatic<std::shared_ptr<Font>> font;
  if (!*font)
    *font = Assets::Load<Font>(Settings()->defaultFont);
  return *font;
}

FontGlyph Font::Find(char32_t character) const {
  if (const Glyph* own = typeface->Find(character))
    return {typeface.get(), own};

  if (!fallbacks) {
    // An engaged but empty list also stands for having no fallbacks, so later misses do not read
    // the settings again.
    fallbacks.emplace(0);
    // Only the typefaces are kept, so searching a fallback cannot lead on to fallbacks of its own.
    for (const auto settings = Settings(); const std::string& key : settings->fallbacks)
      fallbacks->push_back(Assets::Load<Font>(key)->typeface);
  }
  for (const auto& fallback : *fallbacks)
    if (const Glyph* borrowed = fallback->Find(character))
      return {fallback.get(), borrowed};

  static const Glyph blank{.advance = 0.5f};
  // Recurses once at most: a missing letter asks for the replacement character, and if that is
  // missing too, the half-em blank ends the search.
  return character == ReplacementCharacter ? FontGlyph{typeface.get(), &blank} : Find(ReplacementCharacter);
}

} // namespace Engine
