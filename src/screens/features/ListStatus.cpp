/*
 * Switches the spinner and the line that stand in for a list's rows.
 */
#include "screens/features/ListStatus.h"

#include "engine/reflect/Register.h"
#include "ui/labels/UILocLabelBase.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(ListStatus, type) {
  type.Base<Component>()
      .Field("spinner", &ListStatus::spinner)
      .Field("line", &ListStatus::line)
      .Field("emptyText", &ListStatus::emptyText);
}

void ListStatus::ShowEmptyIf(bool empty) {
  if (empty)
    ShowLine(emptyText);
}

void ListStatus::ShowFailure() {
  ShowLine("List_Failed"_loc);
}

void ListStatus::Clear() {
  // Await remembers the number that its own Clear produced. When 4 becomes 5, the fetch holding 4
  // gives none and leaves the spinner alone.
  ++generation;
  spinner->SetActive(false);
  line->Owner().SetActive(false);
}

void ListStatus::ShowLine(Nimbrel::Localisation::LocID text) {
  line->Owner().SetActive(true);
  line->Set(text);
}

} // namespace Kivo4
