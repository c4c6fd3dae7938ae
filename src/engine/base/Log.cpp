/*
 * Sends each log line to the installed sink or, when there is none, to standard error if it is
 * severe enough. Sink, threshold and output share one lock, so lines from several threads never
 * mix, and silencing standard error holds that lock for as long as the work runs.
 */
#include "engine/base/Log.h"

#include "engine/base/ScopeExit.h"

#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace Engine::Log {
namespace {

struct Output {
  // Recursive, as the sink runs with it held and may log again on the same thread.
  std::recursive_mutex mutex;
  Sink sink;
  Severity threshold = Severity::Warning;
};

Output& TheOutput() {
  // Never destroyed: destructors of other statics may still log.
  static auto* const output = new Output;
  return *output;
}

} // namespace

Sink SetSink(Sink sink) {
  const std::scoped_lock lock(TheOutput().mutex);
  return std::exchange(TheOutput().sink, std::move(sink));
}

void SetThreshold(Severity least) {
  const std::scoped_lock lock(TheOutput().mutex);
  TheOutput().threshold = least;
}

void Write(Severity severity, std::string_view text) {
  static constexpr std::array labels{"debug", "info", "warning", "error"};
  Output& output = TheOutput();
  const std::scoped_lock lock(output.mutex);
  if (output.sink)
    output.sink(severity, text);
  else if (severity >= output.threshold)
    std::fprintf(stderr, "%s: %.*s\n", labels[static_cast<std::size_t>(severity)], static_cast<int>(text.size()),
                 text.data());
}

void Exception(const Engine::Error& error, std::string_view context) {
  Write(Severity::Error, context.empty() ? error.ToString() : fmt::format("{}: {}", context, error.ToString()));
}

void WithStandardErrorSilenced(const std::function<void()>& work) {
  const std::scoped_lock lock(TheOutput().mutex);
  // Flushed first, so that text still buffered reaches the old target.
  std::fflush(stderr);
  const int standardError = dup(STDERR_FILENO);
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  dup2(nowhere, STDERR_FILENO);
  // Declared after the lock and so run before its release, also when `work` throws.
  const ScopeExit restore([&] {
    dup2(standardError, STDERR_FILENO);
    close(nowhere);
    close(standardError);
  });
  work();
}

} // namespace Engine::Log
