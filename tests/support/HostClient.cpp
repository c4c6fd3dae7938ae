/*
 * Turns typed calls into HTTP requests and their answers into results or a HostError. Both
 * constructors choose an `exchange`, which is either a direct call into a host or a connection to
 * a server, and then log in. Call and Run pass through Post, which adds the credentials that the
 * last login left in `login`.
 */
#include "support/HostClient.h"

#include "host/PlayFabHost.h"

#include <httplib.h>

using namespace Engine;
using namespace Sdk::PlayFab;

namespace Testing {

namespace {

// The returned function holds the client by shared pointer, so its copies use one connection, kept
// alive between calls. It does not throw when the connection fails: the response then carries the
// error's text and no status, which Post looks for.
HostClient::Exchange OverHttp(const std::string& serverUrl, const std::string& source) {
  auto client = std::make_shared<httplib::Client>(serverUrl);
  if (!source.empty())
    client->set_interface(source);
  client->set_keep_alive(true);
  client->set_tcp_nodelay(true);
  client->set_read_timeout(std::chrono::minutes(1));
  return [client, serverUrl](const HttpRequest& request) -> HttpResponse {
    httplib::Request outgoing;
    outgoing.method = request.method;
    outgoing.path = request.url.substr(serverUrl.size());
    outgoing.headers = {request.headers.begin(), request.headers.end()};
    outgoing.body = request.body;
    const httplib::Result answer = client->send(outgoing);
    if (!answer)
      return {.connectionError = httplib::to_string(answer.error())};
    HttpResponse response{.status = answer->status, .body = answer->body};
    for (const auto& [name, value] : answer->headers)
      response.headers.Set(name, value);
    return response;
  };
}

} // namespace

// Keeps a reference to the host, which must outlive this client.
HostClient::HostClient(Kivo4::Host::PlayFabHost& host, std::string customId, std::string peer)
    : exchange([&host, peer = std::move(peer)](const HttpRequest& request) { return host.Handle(request, peer); }),
      customId(std::move(customId)) {
  LogIn();
}

HostClient::HostClient(const std::string& serverUrl, std::string customId, const std::string& source)
    : exchange(OverHttp(serverUrl, source)), address(serverUrl), customId(std::move(customId)) {
  LogIn();
}

const LoginResult& HostClient::LogIn() {
  const GetPlayerCombinedInfoRequestParams everything{.GetUserAccountInfo = true,
                                                      .GetUserInventory = true,
                                                      .GetUserVirtualCurrency = true,
                                                      .GetUserData = true,
                                                      .GetTitleData = true,
                                                      .GetPlayerStatistics = true};
  // `login` changes only once the call has succeeded, so a refused login leaves the earlier
  // credentials in place.
  return login = Call(LoginWithCustomIDRequest{{Kivo4::Host::HostSettings().titleId, true, everything}, customId});
}

Json HostClient::Run(const std::string& function, const Json& parameter) const {
  ExecuteFunctionRequest request{.FunctionName = function};
  request.FunctionParameter = parameter;
  const ExecuteFunctionResult result = Call(request);
  // A function's failure comes inside an answer that itself succeeded, so Post lets it through and
  // it has to be turned into an exception here.
  if (result.Error)
    throw HostError(PlayFabErrorCode::CloudScriptAzureFunctionsHTTPRequestError, result.Error->Message);
  return result.FunctionResult;
}

Json HostClient::Post(std::string_view path, std::string body) const {
  auto request = HttpRequest::Post(address + std::string(path), std::move(body), "application/json");
  // Empty until the first login has been answered, so that login goes out without credentials.
  if (login.EntityToken) {
    request.headers.Set(SessionTicketHeader, login.SessionTicket);
    request.headers.Set(EntityTokenHeader, login.EntityToken->EntityToken);
  }
  const HttpResponse response = exchange(std::move(request));
  // Status 0 means that no answer came. It is tested first because there is then no error body to
  // parse.
  if (response.status == 0)
    throw HostError(PlayFabErrorCode::ServiceUnavailable, response.connectionError);
  if (response.Succeeded())
    return ParseJson(response.body).at("data");
  const auto error = FromJsonText<PlayFabError>(response.body);
  throw HostError(error.Error, error.ErrorMessage);
}

// Asks the host anew, as the balance in `login` is as old as the login. A currency that the answer
// lacks throws instead of counting as zero.
int HostClient::Balance(const std::string& currency) const {
  return Call(GetUserInventoryRequest()).VirtualCurrency.at(currency);
}

} // namespace Testing
