// The world as title data describes it. Entries are shared: holders keep them across a new download and compare them
// by identity.
#pragma once

#include "engine/reflect/Record.h"

namespace Kivo4 {

struct AreaItemSettings {
  std::string Id;
  /// In coins.
  int Cost = 0;
  /// Positions, in the same area, of the items to be placed first.
  std::vector<int> Dependencies;

  std::string GetTemplateName() const { return Id.empty() ? "" : "PF_" + Id; }

  ENGINE_RECORD(Id, Cost, Dependencies);
};

struct AreaSettings {
  std::string AreaId;
  std::vector<std::shared_ptr<AreaItemSettings>> AreaItems;
  std::string RewardBeanName;
  std::string PlaylistId;

  std::string AreaContentKey() const { return "PF_" + AreaId; }

  ENGINE_RECORD(AreaId, AreaItems, RewardBeanName, PlaylistId);
};

struct EnvironmentSettings {
  std::string EnvId;
  std::vector<std::shared_ptr<AreaSettings>> Areas;

  ENGINE_RECORD(EnvId, Areas);
};

} // namespace Kivo4
