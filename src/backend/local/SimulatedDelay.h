#pragma once

#include "engine/tasks/Wait.h"

namespace Nimbrel::LocalServer {

/// Stands in for the network: waits `seconds` of game time, if any, and then does `work` without suspending again. What
/// `work` throws fails the task; cancelling during the wait leaves it undone.
template <class Work>
auto AfterDelay(float seconds, Engine::CancellationToken token, Work work) -> Engine::Task<decltype(work())> {
  if (seconds > 0)
    co_await Engine::Delay(seconds, std::move(token));
  co_return work();
}

} // namespace Nimbrel::LocalServer
