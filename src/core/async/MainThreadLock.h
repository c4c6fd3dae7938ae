#pragma once

#include "engine/base/AppStatic.h"
#include "engine/tasks/Task.h"

#include <source_location>

namespace Kivo4::Core {

/// Lets one task at a time through a section that waits across frames. It is neither fair nor re-entrant.
///
///     const auto held = co_await lock.Lock("Save the world data");
class MainThreadLock : public Engine::Object {
public:
  /// Releases the lock when it is disposed or destroyed.
  class UnlockOnDispose {
  public:
    UnlockOnDispose(MainThreadLock& lock, std::string reason) : mainThreadLock(&lock), reason(std::move(reason)) {}
    UnlockOnDispose(UnlockOnDispose&&) = default;
    ~UnlockOnDispose() { Dispose(); }

    void Dispose();

  private:
    Engine::Ref<MainThreadLock> mainThreadLock;
    std::string reason;
  };

  /// Takes a free lock at once, and otherwise looks again every frame. A wait of over 15 seconds is reported, once for
  /// each holder.
  Engine::Task<UnlockOnDispose> Lock(std::string reason, std::source_location caller = std::source_location::current());

  bool LockActive() const { return lockActive; }
  /// The holder's reason and where it took the lock; empty while it is free.
  const std::string& CurrentLockReason() const { return currentLockReason; }
  const std::string& LockStackTrace() const { return lockStackTrace; }

  /// For a popup that is expected to keep others waiting: holds back the long-wait error of every lock.
  static bool PauseErrorLogging() { return *pauseErrorLogging; }
  static void SetPauseErrorLogging(bool value) { *pauseErrorLogging = value; }
  /// Logs every taking and release.
  static inline Engine::AppStatic<bool> LogMainThreadLocks;

private:
  static inline Engine::AppStatic<bool> pauseErrorLogging;

  bool lockActive = false;
  std::string currentLockReason;
  std::string lockStackTrace;
  bool longLockLogged = false;
};

} // namespace Kivo4::Core
