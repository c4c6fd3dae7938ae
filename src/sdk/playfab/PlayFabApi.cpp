#include "sdk/playfab/PlayFabApi.h"

#include "engine/base/Crypto.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/net/Http.h"
#include "engine/storage/SecretStore.h"
#include "engine/tasks/Wait.h"

#include <fmt/core.h>

namespace Sdk::PlayFab {

using namespace Engine;

namespace {

/// Worded as a gateway time-out, which callers know to be worth another try.
[[noreturn]] void ThrowBrokenExchange(Endpoint endpoint, std::string_view reason) {
  throw HttpRequestException(fmt::format("No answer to {} (504 GatewayTimeout): {}", endpoint.path, reason));
}

PlayFabResult<Json> OpenEnvelope(Endpoint endpoint, const HttpResponse& response) {
  try {
    const Json body = ParseJson(response.body);
    if (body.contains("errorCode") || !response.Succeeded())
      return {.Error = FromJson<PlayFabError>(body)};
    if (body.contains("data"))
      return {.Result = std::optional<Json>(std::in_place, body["data"])};
  } catch (const JsonException&) {
    // Its message may quote the body, and a login's body holds credentials.
  }
  ThrowBrokenExchange(endpoint, fmt::format("HTTP {} with a body that is not PlayFab's", response.status));
}

/// A throttled call is sent again once the wait that the server names is over, so many times at most. A longer
/// wait than this is no longer worth the player's while.
constexpr int MostThrottledTries = 4;
constexpr int LongestThrottledWait = 60;

/// The seconds to wait before a throttled call may be sent again, from the header or else the body.
std::optional<int> ThrottledWait(const HttpResponse& response) {
  if (response.status != 429)
    return std::nullopt;
  std::optional<int> seconds;
  if (const auto header = response.headers.Find("Retry-After"))
    seconds = TryParseInt(*header);
  if (!seconds)
    try {
      seconds = FromJsonText<PlayFabError>(response.body).RetryAfterSeconds;
    } catch (const JsonException&) {
      // Then it names no wait.
    }
  if (!seconds || *seconds < 0 || *seconds > LongestThrottledWait)
    return std::nullopt;
  return seconds;
}

Task<PlayFabResult<Json>> Exchange(Endpoint endpoint, HttpRequest request) {
  HttpResponse response = co_await Http::Send(request);
  for (int tries = 1; tries < MostThrottledTries; ++tries) {
    const std::optional<int> wait = ThrottledWait(response);
    if (!wait)
      break;
    Log::Info("{} was throttled, and goes again in {} s", endpoint.path, *wait);
    co_await RealDelay(*wait);
    response = co_await Http::Send(request);
  }
  if (response.status != 0)
    co_return OpenEnvelope(endpoint, response);
  if (response.failure != ConnectionFailure::Unreachable)
    ThrowBrokenExchange(endpoint, response.connectionError);
  co_return {.Error = PlayFabError{.HttpCode = 400,
                                   .HttpStatus = "BadRequest",
                                   .Error = PlayFabErrorCode::ServiceUnavailable,
                                   .ErrorMessage = response.connectionError}};
}

} // namespace

std::string PlayFabApiSettings::Address() const {
  return ServerUrl.empty() ? "https://" + TitleId + ".playfabapi.com" : Trim(ServerUrl, "/");
}

PlayFabAuthenticationContext::PlayFabAuthenticationContext(const LoginResult& login)
    : PlayFabId(login.PlayFabId), ClientSessionTicket(login.SessionTicket),
      EntityToken(login.EntityToken ? login.EntityToken->EntityToken : "") {}

Task<PlayFabResult<Json>> PlayFabApi::Send(Endpoint endpoint, std::string body) const {
  HttpRequest request =
      HttpRequest::Post(settings.Address() + std::string(endpoint.path), std::move(body), "application/json");
  request.timeoutSeconds = settings.TimeoutSeconds;
  if (context && endpoint.credential == Credential::SessionTicket)
    request.headers.Set(SessionTicketHeader, context->ClientSessionTicket);
  if (context && endpoint.credential == Credential::EntityToken)
    request.headers.Set(EntityTokenHeader, context->EntityToken);
  return Exchange(endpoint, std::move(request));
}

std::string DeviceUniqueIdentifier() {
  const std::string name = "PlayFabDeviceId";
  if (const std::optional<std::string> stored = SecretStore::Get(name))
    return *stored;
  const std::string fresh = ToHex(SecureRandomBytes(16));
  SecretStore::Set(name, fresh);
  return fresh;
}

} // namespace Sdk::PlayFab
