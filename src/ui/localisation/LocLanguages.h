#pragma once

#include "engine/reflect/Enum.h"

#include <map>

namespace Nimbrel::Localisation {

/// The names are those of the tables' columns, and the numbers are stored.
ENGINE_DEFINE_ENUM(LocLanguages, English, French, German, Italian, Spanish);

namespace LocLanguagesInfo {

/// For tools that build a font atlas for each language.
struct LanguageImportData {
  std::string cultureVariantId;
  int renderMode = 4165;
  int padding = 4;
};

/// By the device's two-letter language code.
inline const std::map<std::string, LocLanguages, std::less<>> SystemLangToLocLang{{"en", LocLanguages::English},
                                                                                  {"fr", LocLanguages::French},
                                                                                  {"de", LocLanguages::German},
                                                                                  {"it", LocLanguages::Italian},
                                                                                  {"es", LocLanguages::Spanish}};

inline const std::map<LocLanguages, LanguageImportData> LocLanguageToImportInfo{{LocLanguages::English, {"en"}},
                                                                                {LocLanguages::French, {"fr"}},
                                                                                {LocLanguages::German, {"de"}},
                                                                                {LocLanguages::Italian, {"it"}},
                                                                                {LocLanguages::Spanish, {"es"}}};

inline const std::vector<LocLanguages> RightToLeftLanguages;

} // namespace LocLanguagesInfo

/// Which of a language's fonts a label takes.
ENGINE_DEFINE_ENUM(LocalisationTextDisplayStyleTypes, Default, Header1, Header2, Header3, Header4, Header5, Header6,
                   Header7, Header8, Header9, Header10, Body, Header11, Header12, Header13, Header14, Header15,
                   Header16, Header17, Header18, Header19, Header20);

} // namespace Nimbrel::Localisation
