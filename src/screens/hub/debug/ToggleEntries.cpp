/*
 * Fills and reads lists of tick rows, where the text of a row's label is also its id. Rows are
 * added but not removed here, so ticks survive a second filling.
 */
#include "screens/hub/debug/ToggleEntries.h"

#include "engine/reflect/Register.h"
#include "screens/features/ClonedRows.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(ToggleEntry, type) {
  using Self = ToggleEntry;
  type.Base<Component>().Field("label", &Self::label).Field("toggle", &Self::toggle);
}

ENGINE_REGISTER(ExclusiveToggle, type) {
  using Self = ExclusiveToggle;
  type.Base<Component>()
      .Field("thisToggle", &Self::thisToggle)
      .Field("otherToggle", &Self::otherToggle)
      .Method("updateToggles", &Self::updateToggles);
}

void AddMissingEntries(ToggleEntries& rows, const Ref<ToggleEntry>& rowTemplate, const std::vector<std::string>& ids) {
  // Each id is checked against the rows added so far: rows a, b with ids b, c, c end as a, b, c.
  for (const std::string& id : ids)
    if (std::ranges::none_of(rows, [&](const auto& row) { return row->Id() == id; }))
      rows.emplace_back(CloneRow(rowTemplate, rowTemplate->Owner().Parent(), id))->Setup(id);
}

std::vector<std::string> TickedIds(const ToggleEntries& rows) {
  std::vector<std::string> ids;
  // The ids come in row order, not in the order of ticking.
  for (const auto& row : rows)
    if (row->IsOn())
      ids.push_back(row->Id());
  return ids;
}

} // namespace Kivo4
