/*
 * Puts a PlayFabHost behind HTTP with the httplib library. Every route matches any path, so
 * choosing the call is left to the host: a request's body is read up to a bound, relayed to
 * Handle, and the answer is copied back. The constructor binds the port, starts the listening
 * thread and returns once the loop runs or has ended; the destructor stops and joins it. The
 * handlers keep a reference to the host, which must therefore outlive the server.
 */
#include "host/HttpServer.h"

#include "engine/base/Strings.h"
#include "host/PlayFabHost.h"

#include <httplib.h>

using namespace Engine;

namespace Kivo4::Host {

namespace {

/// An open connection holds a worker, also while it is idle.
constexpr size_t Workers = 32;
// Kept short because 32 silent connections would otherwise occupy all the workers.
constexpr time_t IdleSeconds = 2;
constexpr size_t CallsPerConnection = 10'000;

/// Keeps just enough of an oversized body for the host to refuse it.
std::string ReadBody(const httplib::Request& request, const httplib::ContentReader& read) {
  std::string body;
  // Without either header a request has no body in HTTP, so there is nothing to read.
  if (!request.has_header("Content-Length") && !request.has_header("Transfer-Encoding"))
    return body;
  const auto keep = [&](const char* bytes, size_t count) {
    // The bound is the largest file plus one byte, 4,194,305 in all: with 4,194,300 bytes held, a
    // chunk of 100 adds 5. That extra byte is what makes the host's own size check fail.
    body.append(bytes, std::min(count, PlayFabHost::LargestFile + 1 - body.size()));
    // Surplus bytes are dropped but still read, so that the request is consumed to its end.
    return true;
  };
  const bool whole = request.is_multipart_form_data() ? read([](const auto&) { return true; }, keep) : read(keep);
  // A body cut short must not reach the host, where it could pass for a whole file.
  if (!whole)
    throw IOException("The request broke off");
  return body;
}

void Relay(PlayFabHost& host, const httplib::Request& incoming, std::string body, httplib::Response& outgoing) {
  // The host takes the origin of its file addresses from this URL, so they lead back to the name
  // the client used.
  HttpRequest request{.method = incoming.method,
                      .url = "http://" + incoming.get_header_value("Host") + incoming.path,
                      .body = std::move(body)};
  // The library decodes header values, which could leave a line break in one.
  for (const char* name : {PlayFab::SessionTicketHeader, PlayFab::EntityTokenHeader})
    if (incoming.has_header(name))
      request.headers.Set(name, EscapeUrl(incoming.get_header_value(name)));

  const HttpResponse response = host.Handle(request);
  outgoing.status = response.status;
  // The bytes of a downloaded file come without a Content-Type and get the general one.
  outgoing.set_content(response.body, response.headers.Find("Content-Type").value_or("application/octet-stream"));
}

} // namespace

HttpServer::HttpServer(PlayFabHost& host, const std::string& bindAddress, int port)
    : server(std::make_unique<httplib::Server>()) {
  server->new_task_queue = [] { return new httplib::ThreadPool(Workers); };
  server->set_keep_alive_timeout(IdleSeconds).set_keep_alive_max_count(CallsPerConnection).set_tcp_nodelay(true);
  // The library's own choice would let two hosts share a port.
  server->set_socket_options([](socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });

  const httplib::Server::HandlerWithContentReader withBody = [&host](const auto& request, auto& response,
                                                                     const auto& read) {
    Relay(host, request, ReadBody(request, read), response);
  };
  server->Post(".*", withBody).Put(".*", withBody).Patch(".*", withBody).Delete(".*", withBody);
  server->Get(".*", [&host](const auto& request, auto& response) { Relay(host, request, {}, response); });

  // Port 0 lets the system choose, and the number chosen goes into the URL. Binding here, before
  // the thread starts, lets a failure reach the constructor's caller.
  const int bound = port == 0                                 ? server->bind_to_any_port(bindAddress)
                    : server->bind_to_port(bindAddress, port) ? port
                                                              : -1;
  if (bound < 0)
    throw IOException(fmt::format("Cannot listen on {} port {}", bindAddress, port));
  const bool isVersion6 = bindAddress.find(':') != std::string::npos;
  url = fmt::format("http://{}:{}", isVersion6 ? "[" + bindAddress + "]" : bindAddress, bound);

  listener = std::thread([this] {
    server->listen_after_bind();
    // Also set when the loop fails to start, or the wait below would never finish.
    ended = true;
  });
  // A stop that came before the loop had begun would be lost.
  while (!server->is_running() && !ended)
    std::this_thread::yield();
}

HttpServer::~HttpServer() {
  server->stop();
  listener.join();
}

bool HttpServer::IsLoopback(const std::string& bindAddress) {
  in_addr address{};
  if (inet_pton(AF_INET, bindAddress.c_str(), &address) == 1)
    return ntohl(address.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
  return bindAddress == "::1" || bindAddress == "localhost";
}

} // namespace Kivo4::Host
