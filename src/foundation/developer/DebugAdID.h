#pragma once

#include "engine/tasks/Task.h"

namespace Nimbrel::Utility {

/// Set through `ApplicationSettings::Options`.
struct ResourceServerOptions {
  /// Such as "https://example.com". Without one every search fails.
  std::string address;
};

/// Looks this device up in the resource server's list of debug devices.
namespace DebugAdID {

/// The result of the last search.
bool IsDebugUser();
/// A failure is logged and gives false.
Engine::Task<bool> SearchDebugUser();

} // namespace DebugAdID

} // namespace Nimbrel::Utility
