#include "sdk/playfab/PlayFabApi.h"

#include "engine/base/Crypto.h"
#include "engine/base/Strings.h"
#include "engine/net/Http.h"
#include "engine/storage/SecretStore.h"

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

Task<PlayFabResult<Json>> Exchange(Endpoint endpoint, HttpRequest request) {
  const HttpResponse response = co_await Http::Send(std::move(request));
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
