#pragma once

#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"

#include <array>

/// All that ties the localisation library to one game and engine.
namespace Nimbrel::Localisation::LocalisationOverrides {

namespace Configuration {

/// The keys of the tables that are packaged with the application.
inline constexpr std::array<std::string_view, 1> LocStringsTablesFilePaths{"Loc_Strings"};
inline constexpr char SelectedLanguagePreferencesKey[] = "CurrentLanguage";

inline constexpr char MasterLocStringsTableFileName[] = "Loc_Strings";
inline constexpr char MasterLocStringsTableFileExt[] = ".csv";
inline constexpr char LocalisationIDsFileName[] = "LocIDs";
inline constexpr char GameSpecificLocalisationIDsFileName[] = "GameSpecificLocIDData";
inline constexpr char LocalisationLanguagesFileName[] = "LocLanguages";
inline constexpr char LocTableIconTextureFileName[] = "LocTable_Icon";
inline constexpr char LocalisationImportConfigFileName[] = "LocalisationImportConfig";
inline constexpr char LocalisationLanguagesConfigFileName[] = "LocLanguagesConfig";

} // namespace Configuration

using SaveSystem = Engine::Preferences;

namespace Debug {
inline void LogError(std::string_view message) {
  Engine::Log::Error(message);
}
} // namespace Debug

} // namespace Nimbrel::Localisation::LocalisationOverrides
