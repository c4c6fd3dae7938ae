#pragma once

#include "core/constants/FTUESectionId.h"
#include "engine/content/Asset.h"
#include "tutorial/FTUEStep.h"

namespace Kivo4 {

/// One lesson of the tutorial: steps that run one after another. Its file has the label "FTUESection".
class FTUESection : public Engine::Asset {
public:
  FTUESectionId SectionId() const { return sectionId; }
  const std::vector<std::shared_ptr<FTUEStep>>& Steps() const { return steps; }
  bool GrantsServerItems() const;
  bool RequiresImmediateSave() const { return requiresImmediateSave || GrantsServerItems(); }

  /// Ends with the first step that fails. Cancelled between two steps, it succeeds without the rest.
  Engine::Task<> RunSection(Engine::CancellationToken cancellationToken = {});

private:
  FTUESectionId sectionId = FTUESectionId::WorldHudIntro;
  bool requiresImmediateSave = false;
  std::vector<std::shared_ptr<FTUEStep>> steps;

  ENGINE_TYPE(FTUESection);
};

} // namespace Kivo4
