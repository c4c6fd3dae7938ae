#pragma once

#include "engine/net/HttpTransport.h"
#include "host/Refusals.h"
#include "host/store/Player.h"

#include <functional>

namespace Kivo4::Host {

/// Reads what a caller sent. What does not fit is the caller's fault.
template <class Request> Request ReadRequest(const Engine::Json& json) {
  try {
    return Engine::FromJson<Request>(json, {.source = "request"});
  } catch (const Engine::Exception& error) {
    throw CallError(ErrorCode::InvalidParams, error.what());
  }
}

/// The calls that the host serves. Each source file enters its own with one object of this class. A handler's request
/// names its path and its credential; a handler that takes a `Player` gets the credential's owner, and any entity that
/// its request names is that player's.
class CallTable {
public:
  explicit CallTable(auto... handlers) { (Enter(handlers), ...); }

  static Engine::Json Serve(const Context& context, const std::string& path, const Engine::HttpRequest& request);

private:
  using Handler = std::function<Engine::Json(const Context&, const Engine::HttpRequest&)>;

  template <class Request> static void Enter(typename Request::Result (*handler)(const Context&, const Request&)) {
    static_assert(Request::Call.credential == PlayFab::Credential::None);
    Add(Request::Call.path, [handler](const Context& context, const Engine::HttpRequest& http) {
      return Engine::ToJson(handler(context, ReadRequest<Request>(Body(http))));
    });
  }

  template <class Request> static void Enter(typename Request::Result (*handler)(const Player&, const Request&)) {
    Add(Request::Call.path, [handler](const Context& context, const Engine::HttpRequest& http) {
      const Player caller = Authenticate(context, Request::Call.credential, http);
      const auto request = ReadRequest<Request>(Body(http));
      if constexpr (requires { request.Entity; })
        RequireOwnEntity(caller, request.Entity);
      return Engine::ToJson(handler(caller, request));
    });
  }

  static std::map<std::string_view, Handler>& Handlers();
  static void Add(std::string_view path, Handler handler);
  static Engine::Json Body(const Engine::HttpRequest& request);
  static Player Authenticate(const Context& context, PlayFab::Credential credential,
                             const Engine::HttpRequest& request);
  static void RequireOwnEntity(const Player& caller, const std::optional<PlayFab::EntityKey>& entity);
};

PlayFab::EntityKey EntityOf(const Player& player);
/// For the names of objects and files.
void RequirePlainName(const std::string& name);

} // namespace Kivo4::Host
