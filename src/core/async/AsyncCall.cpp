/*
 * Waits for tasks on the player's behalf, with a loading indicator while they run and a popup
 * after a failure. Watch handles one task that is already running; RunWithRetries starts jobs from
 * their delegates, so it can start them again. Both collect failures as values, which Conclude
 * then throws or returns. Error and retry popups share one lock, so either kind waits for the
 * other.
 */
#include "core/async/AsyncCall.h"

#include "core/async/ErrorPattern.h"
#include "core/async/IErrorRetryPopup.h"
#include "core/async/MainThreadLock.h"
#include "core/constants/UIPanelIds.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "framework/services/Service.h"
#include "ui/panels/UIPanelService.h"
#include "ui/panels/UIPanel_Popup.h"

using namespace Engine;
using namespace Nimbrel::UIPanels;
using Nimbrel::GameFramework::Service;

namespace Kivo4::Core {

namespace {

AppStatic<MainThreadLock> retryPopupLock;

/// Shows nothing without a panel service.
struct Indicator {
  void Show() const {
    if (panels && type != AsyncCall::LoadingScreenType::None)
      panels->Show(Id(), false);
  }
  void Hide() const {
    if (panels && type != AsyncCall::LoadingScreenType::None)
      panels->Hide(Id());
  }
  const PanelID& Id() const {
    return type == AsyncCall::LoadingScreenType::LoadingScreen ? UIPanelIds::Loading
                                                               : UIPanelIds::UnobtrusiveLoadingIcon;
  }

  Ref<UIPanelService> panels;
  AsyncCall::LoadingScreenType type;
};

// An error without members gives its own message; an aggregate gives its members' messages, one to
// a line, and leaves out its own.
std::string MessagesOfMembers(const Error& error) {
  std::vector<std::string> messages;
  for (const Error& member : error.Errors())
    messages.push_back(member.Message());
  return messages.empty() ? error.Message() : Join(messages, "\n");
}

Task<> ShowErrorPopup(PanelID id, std::string text) {
  // Kept in a named variable so that the lock is held until this function ends; a discarded result
  // would release it at once.
  const auto held = co_await retryPopupLock->Lock("AsyncCall.Try failed, showing error popup");
  const auto popup = Service::Get<UIPanelService>()->GetPopup(id);
  popup->SetTitle("Popups_Error_Title"_loc);
  popup->SetBodyText("Popups_Error"_loc, {text});
  // Screens are popups too: left in the queue, the error would wait behind the open one with the lock held.
  co_await popup->ShowPopupAsync(true);
}

Task<> LogFailure(Task<> task, Severity severity) {
  if (const Error error = co_await task.Settled())
    Log::Write(severity, "IGNORE ASYNC CALL - " + error.ToString());
}

} // namespace

Task<Error> AsyncCall::Watch(TaskBase task, bool hasResult, bool showErrorPopupOnFail,
                             LoadingScreenType loadingScreenType) {
  const Indicator indicator{Service::Get<UIPanelService>(), loadingScreenType};
  indicator.Show();
  // Settled returns the failure instead of throwing it, so the indicator is hidden after a failure
  // too, and before a popup opens.
  const Error error = co_await task.Settled();
  indicator.Hide();

  if (error) {
    Log::Error("ERROR POPUP - {}", error.ToString());
    // A task with a result shows its error's own message; one without may have gathered several
    // errors, so the members are listed.
    if (showErrorPopupOnFail && hasResult)
      co_await ShowErrorPopup(UIPopupIds::PopupDefault, error.Message());
    else if (showErrorPopupOnFail)
      co_await ShowErrorPopup(UIPopupIds::PopupError, MessagesOfMembers(error));
  }
  co_return error;
}

void AsyncCall::IgnoreAsyncCall(Task<> task, bool logExceptionAsWarning) {
  LogFailure(std::move(task), logExceptionAsWarning ? Severity::Warning : Severity::Error).Detach();
}

Task<AsyncCall::AsyncResult<>> AsyncCall::TryAllowRetry(std::vector<Job<>> saveTasks, LocID errorTitle,
                                                        LocID errorMessage, LoadingScreenType loadingScreenType,
                                                        bool allowCancel, bool rethrowException, bool catchAllErrors) {
  const std::vector<Run> runs(saveTasks.begin(), saveTasks.end());
  const std::vector<Error> errors =
      co_await RunWithRetries(runs, {errorTitle, errorMessage, loadingScreenType, allowCancel, catchAllErrors, true});
  // If two of three jobs fail, the outer aggregate has two members, each an aggregate of one
  // error. An empty task is enough here, since a void result is not read.
  co_return Conclude(Task<>(), errors.empty() ? Error() : AggregateException(errors), rethrowException);
}

Task<AsyncCall::AsyncResult<>> AsyncCall::TryAllowRetry(Job<> saveTask, LocID errorTitle, LocID errorMessage,
                                                        LoadingScreenType loadingScreenType, bool allowCancel,
                                                        bool rethrowException, bool catchAllErrors) {
  return TryAllowRetry(std::vector{std::move(saveTask)}, errorTitle, errorMessage, loadingScreenType, allowCancel,
                       rethrowException, catchAllErrors);
}

Task<AsyncCall::AsyncResult<>> AsyncCall::TrySaveProgress(std::vector<Job<>> saveTasks,
                                                          LoadingScreenType loadingScreenType, bool allowCancel,
                                                          bool rethrowException) {
  return TryAllowRetry(std::move(saveTasks), "Popups_ErrorRetry_Title"_loc, "Popups_ErrorRetry"_loc, loadingScreenType,
                       allowCancel, rethrowException, false);
}

Task<AsyncCall::AsyncResult<>> AsyncCall::TrySaveProgress(Job<> saveTask, LoadingScreenType loadingScreenType,
                                                          bool allowCancel, bool rethrowException) {
  return TrySaveProgress(std::vector{std::move(saveTask)}, loadingScreenType, allowCancel, rethrowException);
}

bool AsyncCall::IsConnectionFailedException(const Error& taskException) {
  // Built on the first call and reused. "400 ServiceUnavailable" fits the first alternative, but
  // ServiceUnavailable with no 400 before it fits none.
  static const Regex ConnectionFailedRegex(
      "(400.+ServiceUnavailable)|(Unable to load asset bundle from)|(test error)|(504.+GatewayTimeout)|"
      "(Failed to upload PlayFab entity file)|(A task was canceled)|(DataUpdateRateExceeded)|"
      "(EntityFileOperationPending)|(InternalServerError)");
  return Utilities::ExceptionMatchesErrorRegex(taskException, ConnectionFailedRegex);
}

Task<std::vector<Error>> AsyncCall::RunWithRetries(std::vector<Run> jobs, RetryOptions options) {
  // Without the service, TryGet leaves `panels` null, which silences the indicator and also ends
  // the loop below after one round.
  const Indicator indicator{options.needsPanelService ? Service::Get<UIPanelService>()
                                                      : Service::TryGet<UIPanelService>(),
                            options.loadingScreenType};
  // `errors` has a slot for each job, and `due` lists the indexes to run in the next round, at
  // first all of them. A round overwrites only the slots of the jobs it ran.
  std::vector<Error> errors(jobs.size());
  std::vector<std::size_t> due(jobs.size());
  std::iota(due.begin(), due.end(), 0);

  do {
    indicator.Show();
    std::vector<TaskBase> runs;
    // A delegate that throws while starting, rather than failing in its task, ends the whole call;
    // the indicator is hidden first or it would stay up.
    try {
      for (const std::size_t job : due)
        runs.push_back(jobs[job]());
    } catch (...) {
      indicator.Hide();
      throw;
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const Error error = co_await runs[i].Settled();
      // A retry that succeeds replaces the error of the round before with an empty one.
      errors[due[i]] = error ? AggregateException({error}) : Error();
    }
    indicator.Hide();

    // Jobs that succeeded or may not be retried leave the list, but the latter keep their error.
    // Without `catchAllErrors`, if job 0 succeeds, job 1 fails with "504 GatewayTimeout" and job 2
    // with "disk full", `due` becomes {1}.
    std::erase_if(due, [&](std::size_t job) {
      return !errors[job] || !(options.catchAllErrors || IsConnectionFailedException(errors[job]));
    });
    if (due.empty() || !indicator.panels)
      break;
    Log::Error("RETRY POPUP - Failed to connect: {}", errors[due.front()].ToString());
  } while (co_await ShowRetryPopup(options));

  // Positions no longer tell the job after this: in that example, cancelling leaves two errors. An
  // empty list means that every job succeeded.
  std::erase(errors, Error());
  co_return errors;
}

Task<bool> AsyncCall::ShowRetryPopup(RetryOptions options) {
  const auto held = co_await retryPopupLock->Lock("Retry Failure, show retry popup");
  const auto panels = Service::Get<UIPanelService>();
  const auto popup = panels->GetPopup(UIPopupIds::PopupErrorRetry);
  const auto retryPopup = popup.As<IErrorRetryPopup>();
  if (!retryPopup)
    throw InvalidOperationException(popup->Name() + " does not implement IErrorRetryPopup");
  popup->SetTitle(options.errorTitle);
  popup->SetBodyText(options.errorMessage);
  retryPopup->ToggleCancelAvailable(options.allowCancel);

  const Task<std::string> answer = popup->ShowPopupAsync(true);
  // Any answer but cancel counts as a retry. Without the cancel choice the answer is ignored: the
  // loop waits for the panel to go inactive, and however it closed, the jobs run again.
  if (options.allowCancel)
    co_return co_await answer != UIPanel::PopupResult_Cancel;
  while (panels->PanelIsActive(UIPopupIds::PopupErrorRetry))
    co_await NextFrame();
  co_return true;
}

} // namespace Kivo4::Core
