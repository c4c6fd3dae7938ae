#pragma once

#include "engine/base/Object.h"

namespace Nimbrel::RemoteAssets {

/// Content addresses name this class and its function, so both keep their names.
class RuntimeAddressableVariables {
public:
  static std::string Version();

private:
  ENGINE_TYPE(RuntimeAddressableVariables);
};

} // namespace Nimbrel::RemoteAssets
