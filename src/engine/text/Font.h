#pragma once

#include "engine/content/Asset.h"
#include "engine/text/Typeface.h"

namespace Engine {

/// A glyph and the file that it comes from.
struct FontGlyph {
  const Typeface* typeface = nullptr;
  const Glyph* metrics = nullptr;
};

/// A TrueType file of the content. What it lacks comes from the fallback fonts that the settings "Fonts" name.
class Font final : public Asset {
public:
  /// Throws when the bytes are no font.
  explicit Font(std::string bytes) : typeface(std::make_shared<Typeface>(std::move(bytes))) {}

  static std::shared_ptr<Font> Default();

  /// A replacement mark for a character that no font has. Good for as long as this font.
  FontGlyph Find(char32_t character) const;
  /// The glyph of this font's own file, without looking in the fallbacks; its metrics are none when it has none.
  FontGlyph FindOwn(char32_t character) const { return {typeface.get(), typeface->Find(character)}; }
  /// In ems, and both positive.
  float Ascent() const { return typeface->Ascent(); }
  float Descent() const { return typeface->Descent(); }

private:
  static std::shared_ptr<Asset> Load(const AssetFile& file);

  std::shared_ptr<const Typeface> typeface;
  /// Loaded when the first character is missing.
  mutable std::optional<std::vector<std::shared_ptr<const Typeface>>> fallbacks;

  ENGINE_TYPE(Font);
};

/// The keys of the fonts that serve where content names none.
class FontSettings final : public Asset {
public:
  std::string defaultFont;
  std::vector<std::string> fallbacks;

private:
  ENGINE_TYPE(FontSettings);
};

} // namespace Engine
