#pragma once

#include "engine/tasks/Task.h"
#include "sdk/playfab/EntityCalls.h"
#include "sdk/playfab/LoginCalls.h"
#include "sdk/playfab/PlayFabError.h"

namespace Sdk::PlayFab {

struct PlayFabApiSettings {
  std::string TitleId;
  /// Where the calls go instead of the title's own address.
  std::string ServerUrl;
  float TimeoutSeconds = 30;

  std::string Address() const;
};

/// The credentials of a login. Never write them to the log.
struct PlayFabAuthenticationContext {
  PlayFabAuthenticationContext() = default;
  explicit PlayFabAuthenticationContext(const LoginResult& login);

  std::string PlayFabId;
  std::string ClientSessionTicket;
  std::string EntityToken;
};

/// Holds exactly one of the two.
template <class T> struct PlayFabResult {
  std::optional<T> Result;
  std::optional<PlayFabError> Error;
};

/// Sends calls to PlayFab:
///
///     const auto answer = co_await api.Call(GetLeaderboardRequest{.StatisticName = "Score"});
///
/// A server that cannot be reached gives an error answer (400, `ServiceUnavailable`). An exchange that times out or
/// breaks off throws `HttpRequestException`. A throttled call (429) goes again once the wait that the server names is
/// over, on the frame loop's clock, a few times at most. A call does not need this object once it has begun.
class PlayFabApi {
public:
  /// Each call reads `context` afresh, so its owner renews the login by assigning to it.
  explicit PlayFabApi(PlayFabApiSettings settings, std::shared_ptr<const PlayFabAuthenticationContext> context = {})
      : settings(std::move(settings)), context(std::move(context)) {}

  template <class Request> Engine::Task<PlayFabResult<typename Request::Result>> Call(Request request) const {
    if constexpr (std::derived_from<Request, LoginRequest>)
      request.TitleId = settings.TitleId;
    return Read<typename Request::Result>(Request::Call, Send(Request::Call, Engine::ToJsonText(request)));
  }

private:
  Engine::Task<PlayFabResult<Engine::Json>> Send(Endpoint endpoint, std::string body) const;

  template <class T>
  static Engine::Task<PlayFabResult<T>> Read(Endpoint endpoint, Engine::Task<PlayFabResult<Engine::Json>> exchange) {
    const PlayFabResult<Engine::Json> answer = co_await exchange;
    if (answer.Error)
      co_return {.Error = answer.Error};
    co_return {.Result = Engine::FromJson<T>(*answer.Result, {.source = endpoint.path})};
  }

  PlayFabApiSettings settings;
  std::shared_ptr<const PlayFabAuthenticationContext> context;
};

/// The id that this installation logs in with, and so the only key to its account: random, made once and kept where
/// only its owner can read it. Never write it to the log.
std::string DeviceUniqueIdentifier();

} // namespace Sdk::PlayFab
