#pragma once

#include "backend/models/functions/ServerFunction.h"
#include "engine/net/HttpTransport.h"
#include "sdk/playfab/EntityCalls.h"
#include "sdk/playfab/LoginCalls.h"
#include "sdk/playfab/PlayFabError.h"

namespace Kivo4::Host {
class PlayFabHost;
}

namespace Testing {

/// The host answered with an error. A function that failed counts as `CloudScriptAzureFunctionsHTTPRequestError`.
struct HostError : Engine::Exception {
  HostError(Sdk::PlayFab::PlayFabErrorCode code, const std::string& message) : Exception(message), code(code) {}
  Sdk::PlayFab::PlayFabErrorCode code;
};

/// The code of the host's refusal of `call`, or `Success`.
Sdk::PlayFab::PlayFabErrorCode OutcomeOf(const auto& call) {
  try {
    call();
    return Sdk::PlayFab::PlayFabErrorCode::Success;
  } catch (const HostError& error) {
    return error.code;
  }
}

/// A player without a game, whose calls are answered before they return: the friend in a journey, the load in a bench.
class HostClient {
public:
  using Exchange = std::function<Engine::HttpResponse(Engine::HttpRequest)>;

  /// Both log in, and create the account if need be: the first as a caller at `peer`, or in this process; the
  /// second from the local address `source`, or any.
  HostClient(Kivo4::Host::PlayFabHost& host, std::string customId, std::string peer = {});
  HostClient(const std::string& serverUrl, std::string customId, const std::string& source = {});

  const Sdk::PlayFab::LoginResult& LogIn();
  const std::string& Id() const { return login.PlayFabId; }
  Sdk::PlayFab::EntityKey Entity() const { return *login.EntityToken->Entity; }

  template <class Request> typename Request::Result Call(const Request& request) const {
    return Engine::FromJson<typename Request::Result>(Post(Request::Call.path, Engine::ToJsonText(request)));
  }
  template <class Function> typename Function::Response Run(const typename Function::Request& request = {}) const {
    return Engine::FromJson<typename Function::Response>(Run(Function::FunctionName, Engine::ToJson(request)));
  }
  Engine::Json Run(const std::string& function, const Engine::Json& parameter) const;
  /// Sends any body with both credentials, and gives the answer's "data".
  Engine::Json Post(std::string_view path, std::string body) const;

  int Balance(const std::string& currency) const;

  Exchange exchange;
  Sdk::PlayFab::LoginResult login;

private:
  std::string address = "https://A1B2C.playfabapi.com";
  std::string customId;
};

} // namespace Testing
