/*
 * Makes tasks take turns by polling a flag once a frame. Lock sets the flag and returns an object
 * that clears it when destroyed, so the caller must keep that object for the whole section. The
 * holder's reason and call site are stored for the report of a long wait.
 */
#include "core/async/MainThreadLock.h"

#include "engine/base/Log.h"
#include "engine/tasks/Wait.h"

using namespace Engine;

namespace Kivo4::Core {

namespace {
constexpr double LongWaitSeconds = 15;
}

Task<MainThreadLock::UnlockOnDispose> MainThreadLock::Lock(std::string reason, std::source_location caller) {
  const double start = Time::SinceStart();
  while (lockActive) {
    co_await NextFrame();
    if (lockActive && !longLockLogged && !PauseErrorLogging() && Time::SinceStart() - start > LongWaitSeconds) {
      Log::Error("Long wait for main thread lock, trying to: {}, waiting: {}, waiting on stack: \n{}", reason,
                 currentLockReason, lockStackTrace);
      longLockLogged = true;
    }
  }

  if (*LogMainThreadLocks)
    Log::Info("Main thread LOCKED: {}", reason);
  // Nothing is awaited between the loop seeing the flag clear and this line, so on one thread no
  // other task can slip in.
  lockActive = true;
  longLockLogged = false;
  currentLockReason = reason;
  lockStackTrace = fmt::format("{} ({}:{})", caller.function_name(), caller.file_name(), caller.line());
  co_return UnlockOnDispose(*this, std::move(reason));
}

void MainThreadLock::UnlockOnDispose::Dispose() {
  // Emptied first, so that a later call, such as the destructor after an explicit Dispose, cannot
  // release a lock that another task has taken since.
  const Ref<MainThreadLock> lock = std::exchange(mainThreadLock, {});
  if (!lock)
    return;
  if (*LogMainThreadLocks)
    Log::Info("Main thread UNLOCKED: {}", reason);
  lock->lockActive = false;
  lock->currentLockReason.clear();
  lock->lockStackTrace.clear();
}

} // namespace Kivo4::Core
