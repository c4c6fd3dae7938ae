/*
 * Gives each public call its severity and passes it through one helper, which adds the category
 * prefix and writes to the engine's log.
 */
#include "framework/NbLog.h"

#include "engine/base/Log.h"

using Engine::Severity;

namespace Nimbrel::NbLog {

namespace {
void Write(Severity severity, std::string_view message, Category category) {
  // Category "FSM Main" and message "Stop" give "FSM Main@ Stop". Without a category the message
  // is written unchanged.
  Engine::Log::Write(severity, category ? fmt::format("{}@ {}", *category, message) : std::string(message));
}
} // namespace

void Log(std::string_view message, Category category) {
  Write(Severity::Info, message, category);
}
void Warning(std::string_view message, Category category) {
  Write(Severity::Warning, message, category);
}
void Error(std::string_view message, Category category) {
  Write(Severity::Error, message, category);
}

void TaskStart(std::string_view taskId, Category category) {
  Log(fmt::format("$ Start {} $", taskId), category);
}
void TaskComplete(std::string_view taskId, Category category) {
  Log(fmt::format("$ Finished {} $", taskId), category);
}

} // namespace Nimbrel::NbLog
