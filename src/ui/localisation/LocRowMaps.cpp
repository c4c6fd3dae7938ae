/*
 * Splits table files into rows and maps the hash of each row's id to its row number, keeping one
 * map per table. The look-ups then search one table or go through them all.
 */
#include "ui/localisation/LocRowMaps.h"

#include "engine/base/Strings.h"
#include "ui/localisation/LocID.h"

using namespace Engine;

namespace Nimbrel::Localisation {

std::vector<LocTableLine> SplitLocTable(std::string_view text) {
  std::vector<LocTableLine> rows;
  for (int lineIndex = 0; std::string & line : Split(Replace(text, "\r\n", "\n"), '\n')) {
    // A skipped line still advances the line index but takes no row number: in "a", blank, "b" the
    // last has line index 2 and row 1.
    if (line == " " || !IsBlank(line))
      rows.push_back({lineIndex, std::move(line)});
    ++lineIndex;
  }
  return rows;
}

void LocIDsToRowIDsInterpreter::ParseLocStringsFile(int locTableIndex, std::string_view text) {
  HashToRowMap& map = hashValueToRowIdsPerLocStringsCSV[locTableIndex];
  map.clear();
  const std::vector<LocTableLine> rows = SplitLocTable(text);
  // Starts after the header at row 0. A row with an empty id gets no entry but keeps its number,
  // so later rows still match the loaded table.
  for (int row = 1; row < std::ssize(rows); ++row)
    if (const std::string id = rows[row].text.substr(0, rows[row].text.find('\t')); !id.empty())
      map[LocID(id).Hash()] = row;
}

const HashToRowMap& LocIDsToRowIDsInterpreter::GetLocIDsToRowIDsForCSVFile(int locTableIndex) const {
  static const HashToRowMap none;
  const auto found = hashValueToRowIdsPerLocStringsCSV.find(locTableIndex);
  return found == hashValueToRowIdsPerLocStringsCSV.end() ? none : found->second;
}

std::optional<int> LocIDsToRowIDsInterpreter::TryGetRowID(int locTableIndex, int locIdHashValue) const {
  const HashToRowMap& map = GetLocIDsToRowIDsForCSVFile(locTableIndex);
  const auto found = map.find(locIdHashValue);
  return found == map.end() ? std::nullopt : std::optional(found->second);
}

std::optional<LocRow> LocIDsToRowIDsInterpreter::TryGetRowID(int locIdHashValue) const {
  for (const auto& [table, map] : hashValueToRowIdsPerLocStringsCSV)
    if (const auto row = TryGetRowID(table, locIdHashValue))
      return LocRow{table, *row};
  return std::nullopt;
}

} // namespace Nimbrel::Localisation
