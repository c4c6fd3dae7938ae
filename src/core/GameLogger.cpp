/*
 * Checks the colour given with a log line by parsing it with "#" put in front, so callers pass
 * bare digits.
 */
#include "core/GameLogger.h"

#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(GameLogger, type) {
  type.Base<Component>();
}

void GameLogger::Log(std::string_view, std::string_view htmlValue, Severity) {
  if (!Color::Parse("#" + std::string(htmlValue)))
    Log::Error("GameLogger. {} is not a valid color.", htmlValue);
}

} // namespace Kivo4
