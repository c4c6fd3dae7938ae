// The one source that is compiled again when the master table gains a row.
#include "ui/localisation/LocRowMaps.h"
#include "ui/localisation/MasterLocStrings.h"

namespace Nimbrel::Localisation::LocIdsHelper {

HashToRowMap MasterLocStrings_Get() {
  HashToRowMap map(MasterLocStrings_TotalLocIdsCount);
  for (int row = 0; row < MasterLocStrings_TotalLocIdsCount; ++row)
    map[MasterLocStrings_HashOfRow[row]] = row;
  return map;
}

const HashToRowMap& MasterLocStrings_HashValueToRowId() {
  static const HashToRowMap map = MasterLocStrings_Get();
  return map;
}

std::span<const HashToRowMap> HashToRowsDictionaryReferences() {
  return {&MasterLocStrings_HashValueToRowId(), 1};
}

} // namespace Nimbrel::Localisation::LocIdsHelper
