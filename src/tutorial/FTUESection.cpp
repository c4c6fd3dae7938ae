/*
 * Runs a tutorial section by awaiting its steps in order, and derives from them whether it grants
 * server items.
 */
#include "tutorial/FTUESection.h"

#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(FTUESection, type) {
  type.Base<Asset>()
      .Field("sectionId", &FTUESection::sectionId)
      .Field("requiresImmediateSave", &FTUESection::requiresImmediateSave)
      .Field("steps", &FTUESection::steps);
}

bool FTUESection::GrantsServerItems() const {
  return std::ranges::any_of(steps, &FTUEStep::GrantsServerItems);
}

Task<> FTUESection::RunSection(CancellationToken cancellationToken) {
  for (const std::shared_ptr<FTUEStep>& step : steps) {
    if (cancellationToken.IsCancelled())
      break;
    // A step that throws leaves the loop here, so the later steps do not start.
    co_await step->RunStep(sectionId, cancellationToken);
  }
}

} // namespace Kivo4
