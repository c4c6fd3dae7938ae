#pragma once

#include "core/GameLogger.h"
#include "engine/base/Errors.h"

namespace Kivo4 {

/// For a `catch` block that goes on with a fallback. The back end's adapter has already told the player.
inline void LogSwallowedFailure(const std::string& operation) {
  GameLogger::Log("ERROR on " + operation + ": " + Engine::Error::Current().ToString(), Engine::Severity::Error);
}

} // namespace Kivo4
