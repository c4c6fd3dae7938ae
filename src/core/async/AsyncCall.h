#pragma once

#include "engine/tasks/Task.h"
#include "ui/localisation/LocID.h"

namespace Kivo4::Core {

/// Wraps what the player waits for in a loading indicator and, when it fails, in an error or retry popup. Those popups
/// come one at a time, at once and over whatever screen is open. The first of two overlapping calls to end hides the
/// indicator of both.
class AsyncCall {
public:
  enum class LoadingScreenType { LoadingScreen, UnobtrusiveLoadingIcon, None };

  template <class T = void> struct AsyncResult {
    /// The default value after a failure.
    std::conditional_t<std::is_void_v<T>, std::monostate, T> Result{};
    bool Successful = false;
    Engine::Error Error;
  };

  /// Starts one run of a job. It is kept until the call ends, so it may be a capturing coroutine.
  template <class T = void> using Job = Engine::Delegate<Engine::Task<T>()>;
  using LocID = Nimbrel::Localisation::LocID;

  /// Waits for a running job. A failure is logged, shown if asked, and then thrown or returned.
  template <class T>
  static Engine::Task<AsyncResult<T>> Try(Engine::Task<T> task, bool showErrorPopupOnFail,
                                          LoadingScreenType loadingScreenType, bool rethrowException) {
    const Engine::Error error = co_await Watch(task, !std::is_void_v<T>, showErrorPopupOnFail, loadingScreenType);
    co_return Conclude(task, error, rethrowException);
  }

  /// Logs the task's failure and tells nobody else.
  static void IgnoreAsyncCall(Engine::Task<> task, bool logExceptionAsWarning);

  /// Runs the jobs together, and offers to run those again that failed to connect (with `catchAllErrors`, any that
  /// failed) for as long as the player likes. The failure is an aggregate of one aggregate for each failed job.
  static Engine::Task<AsyncResult<>> TryAllowRetry(std::vector<Job<>> saveTasks, LocID errorTitle, LocID errorMessage,
                                                   LoadingScreenType loadingScreenType, bool allowCancel,
                                                   bool rethrowException, bool catchAllErrors);
  static Engine::Task<AsyncResult<>> TryAllowRetry(Job<> saveTask, LocID errorTitle, LocID errorMessage,
                                                   LoadingScreenType loadingScreenType, bool allowCancel,
                                                   bool rethrowException, bool catchAllErrors);
  /// For one job with a result. Its failure is a single aggregate. Unlike the others it also works before the panel
  /// service has started, and then shows nothing and does not retry.
  template <class T>
  static Engine::Task<AsyncResult<T>> TryAllowRetry(Job<T> saveTask, LocID errorTitle, LocID errorMessage,
                                                    LoadingScreenType loadingScreenType, bool allowCancel,
                                                    bool rethrowException, bool catchAllErrors) {
    Engine::Task<T> latest;
    const std::vector<Run> runs{Run([&] { return latest = saveTask(); })};
    const std::vector<Engine::Error> errors = co_await RunWithRetries(
        runs, {errorTitle, errorMessage, loadingScreenType, allowCancel, catchAllErrors, false});
    co_return Conclude(latest, errors.empty() ? Engine::Error() : errors.front(), rethrowException);
  }

  /// `TryAllowRetry` with the texts for a failed save.
  static Engine::Task<AsyncResult<>> TrySaveProgress(std::vector<Job<>> saveTasks, LoadingScreenType loadingScreenType,
                                                     bool allowCancel, bool rethrowException);
  static Engine::Task<AsyncResult<>> TrySaveProgress(Job<> saveTask, LoadingScreenType loadingScreenType,
                                                     bool allowCancel, bool rethrowException);

  /// Whether its message, or that of an error inside it, tells of trouble that another try may cure.
  static bool IsConnectionFailedException(const Engine::Error& taskException);

private:
  using Run = Engine::Delegate<Engine::TaskBase()>;
  struct RetryOptions {
    LocID errorTitle;
    LocID errorMessage;
    LoadingScreenType loadingScreenType;
    bool allowCancel;
    bool catchAllErrors;
    bool needsPanelService;
  };

  /// These two give the jobs' failures instead of throwing them.
  static Engine::Task<Engine::Error> Watch(Engine::TaskBase task, bool hasResult, bool showErrorPopupOnFail,
                                           LoadingScreenType loadingScreenType);
  static Engine::Task<std::vector<Engine::Error>> RunWithRetries(std::vector<Run> jobs, RetryOptions options);
  /// False when the player cancels.
  static Engine::Task<bool> ShowRetryPopup(RetryOptions options);

  template <class T>
  static AsyncResult<T> Conclude(const Engine::Task<T>& task, const Engine::Error& error, bool rethrowException) {
    if (error && rethrowException)
      error.Throw();
    AsyncResult<T> outcome{.Successful = !error, .Error = error};
    if constexpr (!std::is_void_v<T>)
      if (!error)
        outcome.Result = task.Result();
    return outcome;
  }
};

} // namespace Kivo4::Core
