/*
 * Finds the font and materials for a language and display style, and holds the loaded assets in
 * tables shared by all references. Lookups only read: `RuntimeAsset` gives null until a load has
 * put the asset into its table. `ResolveNewLanguageAssetsResources` changes those tables when the
 * language switches, freeing first and loading afterwards.
 */
#include "ui/localisation/LocFontStyles.h"

#include "engine/base/AppStatic.h"
#include "engine/content/ContentDelivery.h"
#include "engine/reflect/Register.h"

using namespace Engine;

namespace Nimbrel::Localisation {
namespace {

// There is one table for each asset type, so a font and a material may have the same key. Users
// are not counted: one `FreeAsset` drops the entry for every reference with that key.
template <class T> AppStatic<std::map<std::string, std::shared_ptr<T>>> sharedKeyToAssetsDict;

// With old keys A and B and wanted keys B and C, only A is freed. All references under one key
// share an entry, so freeing the first is enough.
template <class Map> void FreeUnshared(const Map& old, const Map& wanted) {
  for (const auto& [key, references] : old)
    if (!wanted.contains(key))
      references.front().FreeAsset();
}

} // namespace

template <class T> std::shared_ptr<T> LocResource<T>::RuntimeAsset() const {
  const auto found = sharedKeyToAssetsDict<T>->find(addressablesKey);
  return found == sharedKeyToAssetsDict<T>->end() ? nullptr : found->second;
}

template <class T> Task<> LocResource<T>::LoadAsset() const {
  // The code after the wait uses this copy and no longer touches the reference itself.
  const std::string key = addressablesKey;
  if (key.empty() || sharedKeyToAssetsDict<T>->contains(key))
    co_return;
  const auto asset = co_await ContentDelivery::Load<T>(key);
  // An overlapping switch may have loaded it meanwhile.
  if (!sharedKeyToAssetsDict<T>->emplace(key, asset).second)
    ContentDelivery::Release(asset);
}

template <class T> void LocResource<T>::FreeAsset() const {
  // The entry leaves the table before its asset is released. A key that is not loaded gives an
  // empty node, and nothing happens.
  if (const auto entry = sharedKeyToAssetsDict<T>->extract(addressablesKey); entry && entry.mapped())
    ContentDelivery::Release(entry.mapped());
}

// The member bodies are in this source file, so each asset type in use needs its own instantiation
// here to link elsewhere.
template struct LocResource<Font>;
template struct LocResource<TextMaterial>;

// The member pointer chooses the plain or the rich info, so one search serves both. The result
// points into the dictionary and is good only as long as that entry stays.
template <class Info>
const Info* LocFontStyles::Find(Info LocDisplayStyleFontInfo::* kind, Style style, LocLanguages language) const {
  if (LocLanguageToLocStyleTypesDict.empty())
    return nullptr;
  const auto styles = LocLanguageToLocStyleTypesDict.find(EnumName(language));
  if (styles == LocLanguageToLocStyleTypesDict.end() || !styles->second.contains(EnumName(style)))
    return nullptr;
  const Info& info = styles->second.at(EnumName(style)).*kind;
  // An entry without a font key counts as missing, even if it names materials, so that
  // `FindOrDefault` moves on to the next choice.
  return info.font.ResourceKey().empty() ? nullptr : &info;
}

template <class Info>
const Info* LocFontStyles::FindOrDefault(Info LocDisplayStyleFontInfo::* kind, Style style,
                                         LocLanguages language) const {
  if (const Info* exact = Find(kind, style, language))
    return exact;
  // For another language, the English version of the requested style is not tried, only the
  // English default.
  const Info* ofLanguage = Find(kind, Style::Default, language);
  return ofLanguage ? ofLanguage : Find(kind, Style::Default, LocLanguages::English);
}

const StandardLocFontInfo* LocFontStyles::GetTextLocDisplayStyleInfo(Style style, LocLanguages language) const {
  return Find(&LocDisplayStyleFontInfo::standardFontInfo, style, language);
}

const RichTextLocFontInfo* LocFontStyles::GetTextMeshLocDisplayStyleInfo(Style style, LocLanguages language) const {
  return Find(&LocDisplayStyleFontInfo::richTextFontInfo, style, language);
}

const StandardLocFontInfo* LocFontStyles::GetTextLocDisplayStyleInfoOrDefault(Style style,
                                                                              LocLanguages language) const {
  return FindOrDefault(&LocDisplayStyleFontInfo::standardFontInfo, style, language);
}

const RichTextLocFontInfo* LocFontStyles::GetTextMeshLocDisplayStyleInfoOrDefault(Style style,
                                                                                  LocLanguages language) const {
  return FindOrDefault(&LocDisplayStyleFontInfo::richTextFontInfo, style, language);
}

LocFontStyles::LocAssets LocFontStyles::FetchLocAssetsForLanguages(const std::vector<LocLanguages>& languages) const {
  LocAssets assets;
  // Two styles that name the same font give one entry with two references, so that callers can
  // handle each key once.
  const auto add = [](auto& map, const auto& reference) {
    if (!reference.ResourceKey().empty())
      map[reference.ResourceKey()].push_back(reference);
  };
  for (const LocLanguages language : languages)
    for (const Style style : LocManager::AllTextDisplayStyles()) {
      if (const StandardLocFontInfo* standard = GetTextLocDisplayStyleInfo(style, language))
        add(assets.fonts, standard->font);
      if (const RichTextLocFontInfo* rich = GetTextMeshLocDisplayStyleInfo(style, language)) {
        add(assets.fonts, rich->font);
        for (const auto* material : {&rich->normalMaterial, &rich->strokedMaterial, &rich->underlinedMaterial})
          add(assets.materials, *material);
      }
    }
  return assets;
}

Task<> LocFontStyles::ResolveNewLanguageAssetsResources(LocLanguages oldLanguage, LocLanguages newLanguage) const {
  // Both sets are copies held across the waits below, so the loops do not depend on the dictionary
  // staying unchanged.
  const LocAssets old = FetchLocAssetsForLanguage(oldLanguage), wanted = FetchLocAssetsForLanguage(newLanguage);
  FreeUnshared(old.fonts, wanted.fonts);
  FreeUnshared(old.materials, wanted.materials);
  // Assets that both languages use were not freed, and `LoadAsset` returns at once for those
  // already in the table.
  for (const auto& entry : wanted.fonts)
    co_await entry.second.front().LoadAsset();
  for (const auto& entry : wanted.materials)
    co_await entry.second.front().LoadAsset();
}

ENGINE_REGISTER(FontOverrideScriptable, type) {
  type.Base<Asset>()
      .Field("standardFonts", &FontOverrideScriptable::standardFonts)
      .Field("richTextFonts", &FontOverrideScriptable::richTextFonts);
}

} // namespace Nimbrel::Localisation
