/*
 * Carries a named server function and its JSON parameter to PlayFab and brings back the JSON
 * object that the function returns. Both entry points end in `Run`, which renews the login, takes
 * the data lock and lets `Send` make the one call. A failure passes through `Run` on its way to
 * the caller: it may first be shown to the player, then it is announced as an event, and at last
 * it is thrown again.
 */
#include "backend/playfab/PlayFabServerScriptAdapter.h"

#include "backend/playfab/PlayFabServerAdapter.h"
#include "core/async/AsyncCall.h"
#include "core/constants/UIPanelIds.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/tasks/Wait.h"
#include "events/EventManager.h"
#include "events/GameEvents.h"
#include "framework/NbLog.h"
#include "framework/services/Service.h"
#include "ui/panels/UIPanelService.h"
#include "ui/panels/UIPanel_Popup.h"

namespace Kivo4 {

using namespace Engine;
using namespace Sdk::PlayFab;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::Service;
using Nimbrel::UIPanels::UIPanelService;
namespace NbLog = Nimbrel::NbLog;

namespace {

// Returns only when the player is done with the message. The default popup is awaited directly,
// while the connection popup is polled once a frame until its panel is no longer active. `Run`
// awaits this with the data lock held, so other functions and saves wait for the player too.
Task<> TellPlayer(Error failure) {
  const auto panels = Service::Get<UIPanelService>();
  if (!Core::AsyncCall::IsConnectionFailedException(failure)) {
    co_await panels->GetPopup(UIPopupIds::PopupDefault)->ShowPopupAsync(/*clearQueue=*/true);
    co_return;
  }
  panels->GetPopup(UIPopupIds::PopupErrorRetry)
      ->ShowPopup("Popups_ErrorInternet_Title"_loc, "Popups_ErrorInternet"_loc, {}, true);
  while (panels->PanelIsActive(UIPopupIds::PopupErrorRetry))
    co_await NextFrame();
}

} // namespace

void PlayFabServerScriptAdapter::Stamp(AzureRequestCommon& request) const {
  request.Version = Platform::Version();
  request.CatalogVersion = serverAdapter.CatalogVersion();
  request.TitleDataVersion = serverAdapter.TitleDataVersion();
}

Task<Json> PlayFabServerScriptAdapter::ExecuteFunctionAsync(std::string functionName, Json arguments, Version,
                                                            CancellationToken) {
  return Run(std::move(functionName), std::move(arguments), Form::Map);
}

Task<Json> PlayFabServerScriptAdapter::ExecuteRequestAsync(std::string functionName, Json request, Version,
                                                           CancellationToken) {
  return Run(std::move(functionName), std::move(request), Form::Request);
}

Task<Json> PlayFabServerScriptAdapter::Run(std::string functionName, Json parameter, Form form) {
  co_await serverAdapter.VerifyLoggedIn();
  // `held` keeps the lock until this coroutine ends, which covers the popup and the event as well
  // as the call.
  const auto held =
      co_await PlayFabServerAdapter::UpdatePlayFabDataLock().Lock("Execute function '" + functionName + "'");

  // The last holder may have waited for the player until the login expired. Unless it is renewed, the call fails below.
  co_await serverAdapter.VerifyLoggedIn().Settled();
  // The task is kept and only settled, so that a failure can be handled here before
  // `call.Result()` throws it to the caller.
  const Task<Json> call = Send(functionName, std::move(parameter), form);
  // Only the request form shows a popup. A caller of the map form gets just the exception and the
  // event.
  if (const Error failure = co_await call.Settled()) {
    if (form == Form::Request)
      co_await TellPlayer(failure);
    Log::Info(form == Form::Request ? "we hit a cloud script error" : "We hit a cloud script error");
    EventManager::Fire(&serverAdapter, Events::CloudscriptErrorEvent{});
  }
  co_return call.Result();
}

Task<Json> PlayFabServerScriptAdapter::Send(std::string functionName, Json parameter, Form form) {
  NbLog::Log("Execute CloudScript: " + functionName, "PlayFab");
  const auto answer = co_await PlayFabServerAdapter::CloudScriptAPI().Call(
      ExecuteFunctionRequest{.FunctionName = functionName,
                             .FunctionParameter = std::move(parameter),
                             .Entity = PlayFabAuthenticationAdapter::PlayerEntity(),
                             .GeneratePlayStreamEvent = true});
  if (form == Form::Request)
    Log::Info("try catch of azure function sending");
  PlayFabServerAdapter::VerifyPlayFabError(answer, true);

  // An answer can fail on two levels. The check above covers a call that PlayFab refused;
  // `result.Error` means that the function was started and failed itself.
  const ExecuteFunctionResult& result = *answer.Result;
  if (result.Error) {
    const std::string message = result.Error->Message + "\n" + result.Error->StackTrace;
    Log::Error(message);
    throw InvalidOperationException(message);
  }
  // Results name players by their account ids, so the log says only whose result it is.
  Log::Info("result function result is in for " + functionName);
  Log::Info("Result of function is in for " + functionName);
  // A null, a list or a bare number counts as a failure, so a caller can look up members by name
  // without checking the kind of the result.
  if (!result.FunctionResult.is_object())
    throw JsonException("The result of " + functionName + " is not an object.");
  Log::Info("Result is an object");
  co_return result.FunctionResult;
}

} // namespace Kivo4
