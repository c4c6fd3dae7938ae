#pragma once

#include "engine/reflect/Record.h"

namespace Kivo4 {

struct GroupParameter {
  std::string Key;
  std::string Value;

  ENGINE_RECORD(Key, Value);
};

struct ABGroup {
  std::string Name;
  std::vector<GroupParameter> Parameters;

  ENGINE_RECORD(Name, Parameters);
};

/// The groups of a split test.
struct ABGroupSettings {
  std::vector<ABGroup> ABGroups;

  ENGINE_RECORD(ABGroups);
};

} // namespace Kivo4
