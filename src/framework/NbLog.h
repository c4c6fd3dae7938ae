#pragma once

#include <optional>
#include <string_view>

/// Log lines that name their source: "category@ message".
namespace Nimbrel::NbLog {

using Category = std::optional<std::string_view>;

void Log(std::string_view message, Category category = {});
void Warning(std::string_view message, Category category = {});
void Error(std::string_view message, Category category = {});

/// Bracket a piece of work whose duration a reader of the log wants to see.
void TaskStart(std::string_view taskId, Category category = {});
void TaskComplete(std::string_view taskId, Category category = {});

} // namespace Nimbrel::NbLog
