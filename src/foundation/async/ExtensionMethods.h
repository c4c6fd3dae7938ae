#pragma once

#include "engine/tasks/Task.h"

namespace Nimbrel::Async {

/// Lets `task` run on. A failure or a cancellation is logged once, and never inside this call.
void FireAndForget(Engine::TaskBase task);

/// Waits for an engine operation to end. It never throws: the outcome is read from the operation afterwards.
Engine::SettledAwaiter GetAwaiter(const Engine::TaskBase& operation);

/// What `Then` gives for a callback that returns `Returned`.
template <class Returned> using ChainedTask = std::conditional_t<std::is_void_v<Returned>, Engine::Task<>, Returned>;

/// Calls back when `task` has succeeded, and waits for the task that the callback may return. A failure of either is
/// passed on. `callback` may be a capturing coroutine.
template <class Callback> ChainedTask<std::invoke_result_t<Callback&>> Then(Engine::Task<> task, Callback callback) {
  co_await task;
  if constexpr (std::is_void_v<std::invoke_result_t<Callback&>>)
    callback();
  else
    co_return co_await callback();
}

template <class In, class Callback>
ChainedTask<std::invoke_result_t<Callback&, In>> Then(Engine::Task<In> task, Callback callback) {
  if constexpr (std::is_void_v<std::invoke_result_t<Callback&, In>>)
    callback(co_await task);
  else
    co_return co_await callback(co_await task);
}

} // namespace Nimbrel::Async
