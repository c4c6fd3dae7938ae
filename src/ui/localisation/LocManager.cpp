/*
 * Resolves text ids into displayable text and runs the switching of languages, around one shared
 * state. A look-up goes from hash to table and row, then to the wanted language's cell, and last
 * through substitutions and colour markers; a failure comes back as a readable description with a
 * status. Tables come from files handed in or, on first need, from the packaged ones. Loading ends
 * by choosing a start language and switching to it, which resolves fonts before the new language
 * takes effect and the labels are refreshed.
 */
#include "ui/localisation/LocManager.h"

#include "engine/base/AppStatic.h"
#include "engine/base/Strings.h"
#include "engine/content/Assets.h"
#include "engine/content/TextAsset.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "ui/labels/UILocLabelBase.h"
#include "ui/localisation/LocFontStyles.h"
#include "ui/localisation/LocalisationOverrides.h"

using namespace Engine;
using namespace Nimbrel::Localisation::LocalisationOverrides;

namespace Nimbrel::Localisation {
namespace {

using LocStatus = LocManager::LocStatus;

struct State {
  // Unset until the first load, which is how AllLanguageStrings knows that it still has to load.
  std::optional<std::vector<LocManager::Table>> allLanguageStrings;
  // Column of each language, counted from the first cell after the id. The initial zeros point at
  // the English column.
  std::array<std::size_t, LocManager::LocLanguagesCount> locLanguageCellIndexIds{};
  LocIDsToRowIDsInterpreter locIDsToRowIDsInterpreter;
  LocLanguages currentLanguage = LocLanguages::English;
  bool switchingLanguages = false;
  LocManager::LocManagerSettings settings;
  LocFontStyles fonts;
};

AppStatic<State> state;

// A stored number outside the enumeration gives English and does not fall back to the device's
// language; that is asked for only when nothing is stored.
LocLanguages StartLanguage() {
  if (!SaveSystem::HasKey(Configuration::SelectedLanguagePreferencesKey))
    return LocManager::GetInstalledLanguage();
  const int stored = SaveSystem::GetInt(Configuration::SelectedLanguagePreferencesKey);
  return stored >= 0 && stored < LocManager::LocLanguagesCount ? LocLanguages(stored) : LocLanguages::English;
}

void MapLanguageColumns(const std::vector<std::string>& header) {
  for (const LocLanguages language : LocManager::AllLocLanguages()) {
    if (language == LocLanguages::English)
      continue;
    const std::string name = EnumName(language);
    const auto cell =
        std::ranges::find_if(header, [&](const std::string& text) { return EqualsIgnoreCase(text, name); });
    // English is taken to be the first cell after the id, so column 0 makes a language that the
    // header lacks show English text.
    state->locLanguageCellIndexIds[std::size_t(language)] = cell == header.end() ? 0 : cell - header.begin();
    if (cell == header.end())
      Debug::LogError(fmt::format(
          "Could not find \"{}\" in the Localisation Strings file. Did you rename this language? Please ensure both it "
          "and the entry in {} match up. Defaulting to English text for this language.",
          name, Configuration::LocalisationLanguagesFileName));
  }
}

std::string BadHashText() {
  if (LocManager::LocTablesCount() > 1)
    return fmt::format("Bad Loc Hash ID. This Loc Hash ID doesn't seem to exist in the '{}, {}' files anymore. Please "
                       "double check. You may be able to fix this issue by reimporting the Default Localisation Table "
                       "File from Google.",
                       LocManager::LocStringsTableFullFileName,
                       fmt::join(Configuration::LocStringsTablesFilePaths, ", "));
  return fmt::format("Bad Loc Hash ID. This Loc Hash ID doesn't seem to exist in the {} file anymore. Please double "
                     "check. You can likely fix this issue by reimporting the Localisation Table File from Google.",
                     LocManager::LocStringsTableFullFileName);
}

bool IsValidLocTableLineNo(LocRow line) {
  const auto& tables = LocManager::AllLanguageStrings();
  // Row 0 is the header and holds no text, so valid rows start at 1.
  return line.row > 0 && line.table < std::ssize(tables) && line.row < std::ssize(tables[line.table]);
}

LocStatus TryGetTextViaLocTableLine(LocRow line, LocLanguages language, std::string& output) {
  output.clear();
  // Row 0 stands for the empty text. It has to be answered before the validity check, which would
  // reject it.
  if (line.row == 0)
    return LocStatus::Success;
  if (!IsValidLocTableLineNo(line)) {
    // More tables can be handed in at run time than there are packaged paths, so the index is held
    // within the path list. With one path, table 3 gives min(3, 0) = 0 and the message names that
    // path.
    const int named = std::min(line.table, LocManager::LocTablesCount() - 1);
    output = fmt::format("Bad Row ID. Searched for Row {}, but could not find it in the {}{} file. Please double check "
                         "you haven't removed it. You can likely fix this issue by reimporting the Localisation Table "
                         "File from Google.",
                         line.row, Configuration::LocStringsTablesFilePaths[named],
                         Configuration::MasterLocStringsTableFileExt);
    return LocStatus::BadLocTableLine;
  }
  output = LocManager::AllLanguageStrings()[line.table][line.row].Get(language);
  if (!output.empty())
    return LocStatus::Success;
  output =
      fmt::format("Row {} does not contain any text for Language [{}] in the {} file. Please insert some data. You "
                  "might be able to fix this issue by reimporting the Localisation Table File from Google.",
                  line.row, EnumName(language), LocManager::LocStringsTableFullFileName);
  return LocStatus::NoTextFoundForLanguage;
}

std::string Highlight(std::string text, const std::vector<Color>& colours) {
  const auto byte = [](float channel) { return static_cast<int>(std::ceil(Clamp01(channel) * 255.0f)); };
  for (int index = 0; const Color& colour : colours)
    text = Replace(text, fmt::format("{{{}}}", index++),
                   fmt::format("<color=#{:02X}{:02X}{:02X}{:02X}>", byte(colour.r), byte(colour.g), byte(colour.b),
                               byte(colour.a)));
  return Replace(text, "{/}", "</color>");
}

} // namespace

const std::string& LocManager::LanguageStrings::Get(LocLanguages language) const {
  // A static, because the result is a reference and must outlive the call even for a row that is
  // too short.
  static const std::string none;
  const std::size_t column = At(state->locLanguageCellIndexIds, int(language));
  return column < strings.size() ? strings[column] : none;
}

std::vector<std::string> LocManager::AllLocLanguageIds() {
  std::vector<std::string> names;
  for (const LocLanguages language : AllLocLanguages())
    names.push_back(EnumName(language));
  return names;
}

std::vector<LocalisationTextDisplayStyleTypes> LocManager::AllTextDisplayStyles() {
  return EnumValues<LocalisationTextDisplayStyleTypes>();
}

int LocManager::LocTablesCount() {
  return Configuration::LocStringsTablesFilePaths.size();
}

LocManager::LocManagerSettings& LocManager::Settings() {
  return state->settings;
}

LocFontStyles& LocManager::Fonts() {
  return state->fonts;
}

LocStatus LocManager::TryGetTextViaLocHashID(const LocStruct& text, std::string& output) {
  return TryGetTextViaLocHashID(text, CurrentLanguage(), output);
}

LocStatus LocManager::TryGetTextViaLocHashID(const LocStruct& text, LocLanguages language, std::string& output) {
  const std::optional<LocRow> line = FindRow(text.locId);
  if (!line) {
    output = BadHashText();
    return LocStatus::BadLocHashId;
  }
  // A failure returns here, so its description never passes through the substitutions or colours
  // below.
  if (const LocStatus status = TryGetTextViaLocTableLine(*line, language, output); status != LocStatus::Success)
    return status;
  if (text.locSubstrings)
    SubstituteInPlace(output, *text.locSubstrings);
  // Colours come after the substitutions, so markers such as "{0}" inside a substituted text are
  // turned into tags too.
  if (text.highlightedTextColours)
    output = Highlight(output, *text.highlightedTextColours);
  return LocStatus::Success;
}

std::string LocManager::GetTextViaLocHashID(const LocStruct& text) {
  return GetTextViaLocHashID(text, CurrentLanguage());
}

std::string LocManager::GetTextViaLocHashID(const LocStruct& text, LocLanguages language) {
  std::string output;
  // The status is dropped: on failure the caller gets the description as its text and cannot tell
  // it from a real one.
  TryGetTextViaLocHashID(text, language, output);
  return output;
}

LocID LocManager::GetLocIdWithIdAsString(std::string_view id) {
  if (id.empty())
    Debug::LogError("Cannot get a LocId with a null or empty string.");
  return LocID(id);
}

// Maps parsed at run time take precedence over the packaged ones. Only hash maps are consulted, so
// an id can be checked without loading the texts.
std::optional<LocRow> LocManager::FindRow(LocID id) {
  if (const auto line = state->locIDsToRowIDsInterpreter.TryGetRowID(id.Hash()))
    return line;
  for (int table = 0; const HashToRowMap& map : LocIdsHelper::HashToRowsDictionaryReferences()) {
    // The position of a packaged map serves as its table index, so the maps must stand in the same
    // order as the configured table paths.
    if (const auto found = map.find(id.Hash()); found != map.end())
      return LocRow{table, found->second};
    ++table;
  }
  return std::nullopt;
}

std::string LocManager::AppendSubstringToString(std::string text, std::span<const LocSubstring> locSubstrings) {
  SubstituteInPlace(text, locSubstrings);
  return text;
}

// Part i fills the marker "[i]": "[0] has [1]" with the parts "Ann" and "3" becomes "Ann has 3".
// Parts are applied in rising order over the whole text, so a "[1]" brought in by part 0 is still
// filled by part 1.
void LocManager::SubstituteInPlace(std::string& text, std::span<const LocSubstring> locSubstrings) {
  for (std::size_t index = 0; index < locSubstrings.size(); ++index) {
    const LocSubstring& part = locSubstrings[index];
    // A text of the caller's own goes in as it stands; only one that is looked up is resolved first.
    std::string resolved;
    const bool plain = part.locHashId.IsEmpty() && part.locSubstringsForLocId.empty();
    // The view may point into the resolved text, which therefore has to live until the
    // replacements below are done.
    const std::string_view value =
        plain ? std::string_view(part.userDefinedSubstringText) : std::string_view(resolved = part.SubString());
    if (value.empty())
      continue;
    // Room for two brackets and the 20 digits of the largest 64-bit index, so the marker is built
    // without allocating.
    std::array<char, 24> marker{};
    const std::string_view from(marker.data(), fmt::format_to_n(marker.data(), marker.size(), "[{}]", index).out);
    // Each marker of the text as it was, left to right: what was put in is not searched again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + value.size()))
      text.replace(at, from.size(), value);
  }
}

LocLanguages LocManager::CurrentLanguage() {
  // The start language is chosen when the tables are loaded.
  AllLanguageStrings();
  return state->currentLanguage;
}

void LocManager::SetCurrentLanguage(LocLanguages language) {
  // Loading switches to the start language, so it has to come first or it could later overwrite
  // the language set here.
  AllLanguageStrings();
  state->currentLanguage = language;
}

Task<> LocManager::SetLanguage(LocLanguages language) {
  // Both of the restricted modes force English, whatever was asked for.
  if (state->settings.EnglishOnlyMode != EnglishOnlyMode::AllLanguages)
    language = LocLanguages::English;
  const LocLanguages previous = CurrentLanguage();
  state->switchingLanguages = true;
  // While the fonts are being resolved, look-ups still answer in the previous language. The new
  // one is set only afterwards, so that refreshed labels find text and fonts that match.
  co_await state->fonts.ResolveNewLanguageAssetsResources(previous, language);
  state->currentLanguage = language;
  state->switchingLanguages = false;
  RefreshAllLocalizedText();
}

bool LocManager::IsSwitchingLanguages() {
  return state->switchingLanguages;
}

void LocManager::SaveLanguageSelection() {
  SaveSystem::SetInt(SelectedLanguagePreferenceKey, int(CurrentLanguage()));
  SaveSystem::Save();
}

void LocManager::RefreshAllLocalizedText() {
  for (const Ref<UILocLabelBase>& label : Scenes::FindAll<UILocLabelBase>())
    Guarded([&label] { label->Refresh(); });
}

LocLanguages LocManager::GetInstalledLanguage() {
  const auto found = LocLanguagesInfo::SystemLangToLocLang.find(Platform::SystemLanguage());
  return found == LocLanguagesInfo::SystemLangToLocLang.end() ? LocLanguages::English : found->second;
}

bool LocManager::IsLanguageRightToLeft(LocLanguages language) {
  // The list of such languages is empty, so the answer is false for all the present ones.
  return std::ranges::count(LocLanguagesInfo::RightToLeftLanguages, language) > 0;
}

Task<> LocManager::RuntimeInitialise(std::vector<std::shared_ptr<TextAsset>> locStringsCSVFiles) {
  auto& tables = state->allLanguageStrings.emplace();
  for (const auto& file : locStringsCSVFiles) {
    // The table count before the append is the index this file is about to get, so its map and its
    // rows share one number. Both sides split the file with SplitLocTable, which keeps their row
    // numbers equal.
    state->locIDsToRowIDsInterpreter.ParseLocStringsFile(int(tables.size()), file->Text());
    tables.push_back(LoadLanguageStringsFromLocTable(*file));
  }
  co_await SetLanguage(StartLanguage());
}

void LocManager::StaticInitialise() {
  // The tables must be set before SetLanguage runs: it asks for the current language, which would
  // otherwise start this loading again.
  auto& tables = state->allLanguageStrings.emplace();
  for (const std::string_view name : Configuration::LocStringsTablesFilePaths) {
    const auto file = Assets::TryLoad<TextAsset>(name);
    if (!file)
      throw Exception(fmt::format("Could not open Loc Table file Resources/{}. Please check that the file was imported "
                                  "as text, and import it again.",
                                  name));
    tables.push_back(LoadLanguageStringsFromLocTable(*file));
  }
  // The callers are synchronous and cannot await, so the switch is left to finish by itself. Until
  // it does, the current language keeps its earlier value.
  SetLanguage(StartLanguage()).Detach();
}

// The reference holds until either initialiser runs again, since both replace the tables.
const std::vector<LocManager::Table>& LocManager::AllLanguageStrings() {
  if (!state->allLanguageStrings)
    StaticInitialise();
  return *state->allLanguageStrings;
}

LocManager::Table LocManager::LoadLanguageStringsFromLocTable(const TextAsset& table) {
  Table rows;
  bool checksColumns = true;
  // The header stays in as row 0, so a row's position here equals the number held in the hash
  // maps. A written "\n" becomes a line break only after the file was split into lines, and so
  // cannot start a new row.
  for (const auto& [lineIndex, line] : SplitLocTable(table.Text())) {
    // Without a tab the whole line is the one cell.
    rows.push_back({Split(Replace(line.substr(line.find('\t') + 1), "\\n", "\n"), '\t')});
    const std::size_t cells = rows.back().strings.size();
    if (cells >= LocLanguagesCount)
      continue;
    // A first line with too few cells turns the check off for the whole file, so a table with
    // fewer languages does not log an error for every row. After a full first line, each short row
    // is logged.
    checksColumns &= lineIndex > 0;
    if (checksColumns)
      Debug::LogError(fmt::format("Error parsing '{}{}' line {}: Incorrect number of columns (has {}, expected {})\n{}",
                                  table.Name(), Configuration::MasterLocStringsTableFileExt, lineIndex, cells,
                                  LocLanguagesCount, line));
  }
  // A file without rows leaves the columns as an earlier table set them.
  if (!rows.empty())
    MapLanguageColumns(rows.front().strings);
  return rows;
}

} // namespace Nimbrel::Localisation
