#pragma once

#include "engine/tasks/Task.h"
#include "ui/localisation/LocLanguages.h"
#include "ui/localisation/LocRowMaps.h"
#include "ui/localisation/LocStruct.h"

namespace Engine {
class TextAsset;
}

namespace Nimbrel::Localisation {

class LocFontStyles;

/// Turns ids into the texts of the current language. Until `RuntimeInitialise` hands in other tables it serves the
/// packaged ones, which it loads on first use.
class LocManager {
public:
  enum class LocStatus { Success, BadLocHashId, BadLocTableLine, NoTextFoundForLanguage };
  ENGINE_NESTED_ENUM(LocStatus, Success, BadLocHashId, BadLocTableLine, NoTextFoundForLanguage);
  enum class EnglishOnlyMode { EnglishOnly, EnglishOnlyDuringLiveRelease, AllLanguages };

  struct LocManagerSettings {
    LocManager::EnglishOnlyMode EnglishOnlyMode = LocManager::EnglishOnlyMode::AllLanguages;
  };

  /// The cells of a row after its id.
  struct LanguageStrings {
    /// Empty when the row has no cell in the language's column.
    const std::string& Get(LocLanguages language) const;

    std::vector<std::string> strings;
  };
  using Table = std::vector<LanguageStrings>;

  static constexpr char LocVersion[] = "3.0.1";
  static constexpr char LocStringsTableFullFileName[] = "Loc_Strings.csv";
  static constexpr char SelectedLanguagePreferenceKey[] = "CurrentLanguage";
  static constexpr int LocLanguagesCount = 5;
  static constexpr int AllTextDisplayStylesCount = 22;

  static std::vector<LocLanguages> AllLocLanguages() { return Engine::EnumValues<LocLanguages>(); }
  static std::vector<std::string> AllLocLanguageIds();
  static std::vector<LocalisationTextDisplayStyleTypes> AllTextDisplayStyles();
  static int LocTablesCount();

  static LocManagerSettings& Settings();
  static LocFontStyles& Fonts();

  /// A look-up never throws for a missing text: it gives a status, and the failure's description as the text.
  static LocStatus TryGetTextViaLocHashID(const LocStruct& text, std::string& output);
  static LocStatus TryGetTextViaLocHashID(const LocStruct& text, LocLanguages language, std::string& output);
  static std::string GetTextViaLocHashID(const LocStruct& text);
  static std::string GetTextViaLocHashID(const LocStruct& text, LocLanguages language);
  /// An empty id is logged.
  static LocID GetLocIdWithIdAsString(std::string_view id);
  static std::optional<LocRow> FindRow(LocID id);
  /// An empty substitution leaves its marker.
  static std::string AppendSubstringToString(std::string text, std::span<const LocSubstring> locSubstrings);
  /// The same in place, within the text's room where it suffices.
  static void SubstituteInPlace(std::string& text, std::span<const LocSubstring> locSubstrings);

  static LocLanguages CurrentLanguage();
  /// Refreshes nothing; `SetLanguage` is the way to switch.
  static void SetCurrentLanguage(LocLanguages language);
  /// Swaps the fonts and then refreshes every active label. It does not store the choice.
  static Engine::Task<> SetLanguage(LocLanguages language);
  static bool IsSwitchingLanguages();
  static void SaveLanguageSelection();
  static void RefreshAllLocalizedText();
  /// The device's language, or English.
  static LocLanguages GetInstalledLanguage();
  static bool IsLanguageRightToLeft(LocLanguages language = CurrentLanguage());

  /// Both replace the tables and switch to the stored language, or else the device's.
  static Engine::Task<> RuntimeInitialise(std::vector<std::shared_ptr<Engine::TextAsset>> locStringsCSVFiles);
  static void StaticInitialise();
  static const std::vector<Table>& AllLanguageStrings();
  /// Also takes the languages' columns, for all tables, from this one's header.
  static Table LoadLanguageStringsFromLocTable(const Engine::TextAsset& table);
};

} // namespace Nimbrel::Localisation
