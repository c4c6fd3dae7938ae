#pragma once

#include "engine/reflect/Enum.h"

namespace Nimbrel::GameFramework {

/// How much the bootstrapper, the service container and a state machine say. Failures are logged at every level.
ENGINE_DEFINE_ENUM(LogLevel, None, ErrorOnly, Standard, Verbose);

} // namespace Nimbrel::GameFramework
