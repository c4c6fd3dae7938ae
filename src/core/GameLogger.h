#pragma once

#include "engine/base/Log.h"
#include "engine/scene/Component.h"

namespace Kivo4 {

/// The game's own diagnostic log. It is switched off: every line is discarded.
class GameLogger : public Engine::Component {
public:
  static void Log(std::string_view /*logText*/, Engine::Severity = Engine::Severity::Info) {}
  static void Log(std::string_view /*logText*/, Engine::Color, Engine::Severity = Engine::Severity::Info) {}
  /// Reports an `htmlValue` that is not 3, 4, 6 or 8 hexadecimal digits.
  static void Log(std::string_view logText, std::string_view htmlValue, Engine::Severity = Engine::Severity::Info);
  static void ClearLogConsole() {}

  static std::span<const std::string> Logs() { return {}; }
  static bool HasLogs() { return !Logs().empty(); }

private:
  ENGINE_TYPE(GameLogger);
};

} // namespace Kivo4
