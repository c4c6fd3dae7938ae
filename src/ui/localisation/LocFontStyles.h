#pragma once

#include "engine/tasks/Task.h"
#include "engine/text/Font.h"
#include "engine/text/TextMaterial.h"
#include "ui/helpers/SerialisableDictionary.h"
#include "ui/localisation/LocManager.h"

namespace Nimbrel::Localisation {

/// The key of a font or material that is loaded only while a language needs it. References of one kind with the same
/// key share one load.
template <class T> struct LocResource {
  const std::string& ResourceKey() const { return addressablesKey; }
  /// None unless it is loaded.
  std::shared_ptr<T> RuntimeAsset() const;
  Engine::Task<> LoadAsset() const;
  void FreeAsset() const;

  std::string resourceName;
  /// Empty for no asset.
  std::string addressablesKey;

  ENGINE_RECORD(resourceName, addressablesKey);
};

using FontResourceRef = LocResource<Engine::Font>;
/// One renderer draws both plain and rich text, from the same fonts.
using RichTextFontResourceRef = FontResourceRef;
using MaterialResourceRef = LocResource<Engine::TextMaterial>;

struct StandardLocFontInfo {
  FontResourceRef font;
  float fontSizePercentage = 1;

  ENGINE_RECORD(font, fontSizePercentage);
};

struct RichTextLocFontInfo {
  RichTextFontResourceRef font;
  MaterialResourceRef normalMaterial;
  MaterialResourceRef strokedMaterial;
  MaterialResourceRef underlinedMaterial;
  float richTextFontSizePercentage = 1;

  ENGINE_RECORD(font, normalMaterial, strokedMaterial, underlinedMaterial, richTextFontSizePercentage);
};

struct LocDisplayStyleFontInfo {
  StandardLocFontInfo standardFontInfo;
  RichTextLocFontInfo richTextFontInfo;

  ENGINE_RECORD(standardFontInfo, richTextFontInfo);
};

/// The fonts of each language and display style. While it is empty, as it is at first, every label keeps the font that
/// it was authored with.
class LocFontStyles {
public:
  using Style = LocalisationTextDisplayStyleTypes;
  using LocDisplayStyleTypeToLocDisplayStyleInfoDict = SerialisableDictionary<std::string, LocDisplayStyleFontInfo>;

  /// The references that use each key.
  struct LocAssets {
    Engine::OrderedMap<std::string, std::vector<FontResourceRef>> fonts;
    Engine::OrderedMap<std::string, std::vector<MaterialResourceRef>> materials;
  };

  /// Null unless the style is there and names a font.
  const StandardLocFontInfo* GetTextLocDisplayStyleInfo(Style style,
                                                        LocLanguages language = LocManager::CurrentLanguage()) const;
  const RichTextLocFontInfo*
  GetTextMeshLocDisplayStyleInfo(Style style, LocLanguages language = LocManager::CurrentLanguage()) const;
  /// These fall back on the language's default style, and then on the English one.
  const StandardLocFontInfo*
  GetTextLocDisplayStyleInfoOrDefault(Style style, LocLanguages language = LocManager::CurrentLanguage()) const;
  const RichTextLocFontInfo*
  GetTextMeshLocDisplayStyleInfoOrDefault(Style style, LocLanguages language = LocManager::CurrentLanguage()) const;

  LocAssets FetchLocAssetsForLanguage(LocLanguages language) const { return FetchLocAssetsForLanguages({language}); }
  LocAssets FetchLocAssetsForLanguages(const std::vector<LocLanguages>& languages) const;
  /// Frees what only the old language uses, and then loads what the new one needs, one asset at a time.
  Engine::Task<> ResolveNewLanguageAssetsResources(LocLanguages oldLanguage, LocLanguages newLanguage) const;

  /// By the names of language and style.
  SerialisableDictionary<std::string, LocDisplayStyleTypeToLocDisplayStyleInfoDict> LocLanguageToLocStyleTypesDict;

private:
  template <class Info>
  const Info* Find(Info LocDisplayStyleFontInfo::* kind, Style style, LocLanguages language) const;
  template <class Info>
  const Info* FindOrDefault(Info LocDisplayStyleFontInfo::* kind, Style style, LocLanguages language) const;
};

/// Font choices kept for authoring tools.
class FontOverrideScriptable final : public Engine::Asset {
public:
  struct StandardFontOverrideData {
    std::shared_ptr<Engine::Font> font;
    float fontSizePercentage = 1;

    ENGINE_RECORD(font, fontSizePercentage);
  };
  struct RichTextFontOverrideData {
    std::shared_ptr<Engine::Font> richTextFont;
    std::shared_ptr<Engine::TextMaterial> normalMaterial;
    std::shared_ptr<Engine::TextMaterial> strokedMaterial;
    std::shared_ptr<Engine::TextMaterial> underlinedMaterial;
    float richTextFontSizePercentage = 1;

    ENGINE_RECORD(richTextFont, normalMaterial, strokedMaterial, underlinedMaterial, richTextFontSizePercentage);
  };

  FontOverrideScriptable() : standardFonts(1), richTextFonts(1) {}

  std::vector<StandardFontOverrideData> standardFonts;
  std::vector<RichTextFontOverrideData> richTextFonts;

private:
  ENGINE_TYPE(FontOverrideScriptable);
};

} // namespace Nimbrel::Localisation
