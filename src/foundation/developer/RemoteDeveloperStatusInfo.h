#pragma once

#include "engine/reflect/Record.h"

namespace Nimbrel::DeveloperStatus {

/// The back end's list of developers' devices.
struct RemoteDeveloperStatusInfo {
  std::vector<std::string> Identifiers;
  Engine::OrderedMap<std::string, std::string> Properties;

  ENGINE_RECORD(Identifiers, Properties);
};

} // namespace Nimbrel::DeveloperStatus
