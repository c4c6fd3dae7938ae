/*
 * Keeps a bounded list of breadcrumbs, oldest first, and writes them beneath a reported error as
 * one log entry.
 */
#include "sdk/crashreporting/CrashReporter.h"

#include "engine/base/AppStatic.h"
#include "engine/base/Log.h"

namespace Sdk::CrashReporting::CrashReporter {

using namespace Engine;

namespace {
AppStatic<std::vector<std::string>> breadcrumbs;
}

void LeaveBreadcrumb(std::string text) {
  // Making room first holds the list to 100: the 101st breadcrumb pushes out the first.
  if (breadcrumbs->size() == MaxBreadcrumbs)
    breadcrumbs->erase(breadcrumbs->begin());
  breadcrumbs->push_back(std::move(text));
}

const std::vector<std::string>& Breadcrumbs() {
  return *breadcrumbs;
}

void Report(const Error& error) {
  std::string report = "Crash report: " + error.ToString();
  // The breadcrumbs stay in the list, so a second report repeats them.
  for (const std::string& breadcrumb : *breadcrumbs)
    report += "\n  after: " + breadcrumb;
  Log::Error(report);
}

} // namespace Sdk::CrashReporting::CrashReporter
