// Descriptions of a library's optional features, for build tooling. They do nothing while the game runs.
#pragma once

#include <string_view>

namespace Nimbrel::Management {

/// Of an enumeration whose members are features.
struct FeatureDefineOptionsAttribute {
  std::string_view Tooltip;
  std::string_view Name;
};

/// Of one such member.
struct FeatureSymbolDefinitionAttribute {
  std::string_view DefineSymbol;
  std::string_view Tooltip;
  std::string_view Name;
};

} // namespace Nimbrel::Management
