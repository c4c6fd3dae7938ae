#pragma once

#include "engine/base/Errors.h"

#include <fmt/core.h>
#include <functional>
#include <string_view>

namespace Engine {

enum class Severity { Debug, Info, Warning, Error };

/// The one log. A lone text is written as it stands; with further arguments it is a format. Any thread may write.
namespace Log {

using Sink = std::function<void(Severity, std::string_view)>;

/// Sends every line to `sink` and returns the one it replaces. An empty sink means standard error.
Sink SetSink(Sink sink);
/// The least severity that reaches standard error; `Warning` at first.
void SetThreshold(Severity least);

void Write(Severity severity, std::string_view text);
/// Reports a failure that nobody handled.
void Exception(const Engine::Error& error, std::string_view context = {});
/// Runs `work` with the process's standard error sent nowhere, for libraries that print what nobody should read. What
/// the log is given meanwhile, on any thread, waits and is written after.
void WithStandardErrorSilenced(const std::function<void()>& work);

#define ENGINE_LOG_LEVEL(Level)                                                                                        \
  inline void Level(std::string_view text) {                                                                           \
    Write(Severity::Level, text);                                                                                      \
  }                                                                                                                    \
  template <class First, class... Rest>                                                                                \
  void Level(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {                               \
    Write(Severity::Level, fmt::vformat(format, fmt::make_format_args(first, rest...)));                               \
  }
ENGINE_LOG_LEVEL(Debug)
ENGINE_LOG_LEVEL(Info)
ENGINE_LOG_LEVEL(Warning)
ENGINE_LOG_LEVEL(Error)
#undef ENGINE_LOG_LEVEL

} // namespace Log

/// Calls out to code that may throw. A failure is logged and gives false, so that the frame goes on.
template <class Callback> bool Guarded(Callback&& callback) {
  try {
    callback();
    return true;
  } catch (...) {
    Log::Exception(Error::Current());
    return false;
  }
}

} // namespace Engine
