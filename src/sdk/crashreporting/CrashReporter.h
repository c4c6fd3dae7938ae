#pragma once

#include "engine/base/Errors.h"

/// The simulated crash reporter. Its reports go to the log and nowhere else.
namespace Sdk::CrashReporting::CrashReporter {

/// So many of the latest breadcrumbs are kept.
inline constexpr std::size_t MaxBreadcrumbs = 100;

/// Notes what the game is about to do, for the next report.
void LeaveBreadcrumb(std::string text);
const std::vector<std::string>& Breadcrumbs();

void Report(const Engine::Error& error);

} // namespace Sdk::CrashReporting::CrashReporter
