// The progress tree pairs with the world's layout by position. Its nodes are shared, so that one can be held while a
// server answer replaces the tree.
#pragma once

#include "engine/reflect/Record.h"

namespace Kivo4 {

struct AreaPlayerData {
  std::string AreaId;
  std::vector<std::string> PlacedAreaItemIds;

  ENGINE_RECORD(AreaId, PlacedAreaItemIds);
};

struct EnvironmentPlayerData {
  std::string EnvironmentId;
  std::vector<std::shared_ptr<AreaPlayerData>> AreasProgress;

  ENGINE_RECORD(EnvironmentId, AreasProgress);
};

struct WorldPlayerData {
  std::vector<std::shared_ptr<EnvironmentPlayerData>> EnvironmentsProgress;

  ENGINE_RECORD(EnvironmentsProgress);
};

} // namespace Kivo4
