// The ways from an id's hash to a row of a string table.
#pragma once

#include "engine/base/OrderedMap.h"

#include <optional>
#include <span>
#include <string>
#include <unordered_map>

namespace Nimbrel::Localisation {

using HashToRowMap = std::unordered_map<int, int>;

struct LocRow {
  int table = 0;
  int row = 0;

  bool operator==(const LocRow&) const = default;
};

/// A line of a table file that counts as a row.
struct LocTableLine {
  /// Among all lines of the file, from 0.
  int lineIndex = 0;
  std::string text;
};

/// The rows of a table file: every line that is not blank, and a line of exactly one space.
std::vector<LocTableLine> SplitLocTable(std::string_view text);

/// The maps of the tables that were handed in at run time.
class LocIDsToRowIDsInterpreter {
public:
  /// Replaces the table's map. Of two rows with one id the later is found.
  void ParseLocStringsFile(int locTableIndex, std::string_view text);

  /// Empty for a table that was never parsed.
  const HashToRowMap& GetLocIDsToRowIDsForCSVFile(int locTableIndex) const;
  std::optional<int> TryGetRowID(int locTableIndex, int locIdHashValue) const;
  /// From the table that was parsed first among those that have it.
  std::optional<LocRow> TryGetRowID(int locIdHashValue) const;

private:
  Engine::OrderedMap<int, HashToRowMap> hashValueToRowIdsPerLocStringsCSV;
};

/// The maps that the build makes from the packaged tables. Their row count and the enumeration of their rows are in the
/// generated MasterLocStrings.h.
namespace LocIdsHelper {

HashToRowMap MasterLocStrings_Get();
const HashToRowMap& MasterLocStrings_HashValueToRowId();
/// One for each packaged table.
std::span<const HashToRowMap> HashToRowsDictionaryReferences();

} // namespace LocIdsHelper

} // namespace Nimbrel::Localisation
