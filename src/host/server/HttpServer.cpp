#include "host/server/HttpServer.h"

#include "engine/base/Strings.h"
#include "host/PlayFabHost.h"

#include <httplib.h>
#include <netdb.h>
#include <poll.h>

using namespace Engine;

namespace Kivo4::Host {

namespace {

using SteadyClock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// An open connection holds a worker, also while it is idle.
constexpr size_t Workers = 32;
constexpr auto IdleTime = 2s;
constexpr size_t CallsPerConnection = 10'000;
/// A request must arrive whole within this, or its connection ends: a slow sender would hold a worker.
constexpr auto RequestTime = 5s;
constexpr auto WriteTime = 5s;
/// The request line and its headers, which the library keeps in memory.
constexpr size_t MostHeadBytes = 16 * 1024;
constexpr size_t MostHeadLines = 64;

/// A connection as the library reads and writes it, with each request bounded in time and in the size of its head.
/// Bytes that arrive past the end of one request wait for the next.
class BoundedConnection final : public httplib::Stream {
public:
  explicit BoundedConnection(socket_t socket) : socket_(socket) {}

  /// Waits for the next request to begin and starts its bounds. False if none begins in time or the server stops.
  bool AwaitRequest(const httplib::Server& server) {
    const auto until = SteadyClock::now() + IdleTime;
    while (start == end) {
      if (!server.is_running() || SteadyClock::now() >= until)
        return false;
      const int ready = Poll(POLLIN, std::min<SteadyClock::duration>(until - SteadyClock::now(), 100ms));
      if (ready < 0 || (ready > 0 && !Fill()))
        return false;
    }
    deadline = SteadyClock::now() + RequestTime;
    inHead = true;
    headBytes = headLines = lineBytes = 0;
    return true;
  }

  bool is_readable() const override { return start < end || Poll(POLLIN, deadline - SteadyClock::now()) > 0; }
  bool is_writable() const override { return Poll(POLLOUT, WriteTime) > 0; }

  /// Whether a request broke its bounds, after which the connection ends.
  bool IsRefused() const { return refused; }

  ssize_t read(char* bytes, size_t size) override {
    if (start == end && !(Poll(POLLIN, deadline - SteadyClock::now()) > 0 && Fill()))
      return Refuse();
    size_t count = std::min(size, end - start);
    if (inHead && !PassHead(count))
      return Refuse();
    std::copy_n(buffer.data() + start, count, bytes);
    start += count;
    return static_cast<ssize_t>(count);
  }

  ssize_t write(const char* bytes, size_t size) override {
    if (Poll(POLLOUT, WriteTime) <= 0)
      return -1;
    return send(socket_, bytes, size, MSG_NOSIGNAL);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { Describe(getpeername, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Describe(getsockname, ip, port); }
  socket_t socket() const override { return socket_; }

private:
  ssize_t Refuse() {
    refused = true;
    return -1;
  }

  /// Shortens `count` to the end of the head, or refuses a head that has grown too large.
  bool PassHead(size_t& count) {
    for (size_t index = 0; index < count; ++index) {
      const char byte = buffer[start + index];
      if (++headBytes > MostHeadBytes)
        return false;
      if (byte != '\n') {
        lineIsReturn = lineBytes == 0 && byte == '\r';
        ++lineBytes;
        continue;
      }
      // Only a line of nothing but its carriage return ends the head, as the library reads it: any other line, a
      // short one or one without its return, is read on past and counts.
      if (lineBytes == 1 && lineIsReturn) {
        inHead = false;
        count = index + 1;
        return true;
      }
      if (++headLines > MostHeadLines)
        return false;
      lineBytes = 0;
    }
    return true;
  }

  int Poll(short events, SteadyClock::duration wait) const {
    pollfd watched{.fd = socket_, .events = events, .revents = 0};
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
    return milliseconds <= 0 ? 0 : poll(&watched, 1, static_cast<int>(milliseconds));
  }

  bool Fill() {
    const ssize_t received = recv(socket_, buffer.data(), buffer.size(), 0);
    start = 0;
    end = received > 0 ? static_cast<size_t>(received) : 0;
    return received > 0;
  }

  void Describe(int (*name)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    std::array<char, NI_MAXHOST> host{};
    std::array<char, NI_MAXSERV> service{};
    if (name(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
        getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host.data(), host.size(), service.data(),
                    service.size(), NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
      ip = host.data();
      port = std::atoi(service.data());
    }
  }

  socket_t socket_;
  std::array<char, 4096> buffer{};
  size_t start = 0;
  size_t end = 0;
  SteadyClock::time_point deadline;
  bool inHead = false;
  bool refused = false;
  size_t headBytes = 0;
  size_t headLines = 0;
  size_t lineBytes = 0;
  bool lineIsReturn = false;
};

/// The library's own connections bound neither the headers nor the time that a request may take.
class BoundedServer final : public httplib::Server {
  bool process_and_close_socket(socket_t socket) override {
    BoundedConnection connection(socket);
    bool served = true;
    for (size_t calls = CallsPerConnection;
         served && calls > 0 && !connection.IsRefused() && connection.AwaitRequest(*this); --calls) {
      bool closed = false;
      served = process_request(connection, calls == 1, closed, nullptr) && !closed;
    }
    shutdown(socket, SHUT_RDWR);
    close(socket);
    return served;
  }
};

/// Keeps just enough of an oversized body for the host to refuse it.
std::string ReadBody(const httplib::Request& request, const httplib::ContentReader& read) {
  std::string body;
  if (!request.has_header("Content-Length") && !request.has_header("Transfer-Encoding"))
    return body;
  const auto keep = [&](const char* bytes, size_t count) {
    body.append(bytes, std::min(count, PlayFabHost::LargestFile + 1 - body.size()));
    return true;
  };
  const bool whole = request.is_multipart_form_data() ? read([](const auto&) { return true; }, keep) : read(keep);
  if (!whole)
    throw IOException("The request broke off");
  return body;
}

void Relay(PlayFabHost& host, const httplib::Request& incoming, std::string body, httplib::Response& outgoing) {
  HttpRequest request{.method = incoming.method,
                      .url = "http://" + incoming.get_header_value("Host") + incoming.path,
                      .body = std::move(body)};
  // The library decodes header values, which could leave a line break in one.
  for (const char* name : {PlayFab::SessionTicketHeader, PlayFab::EntityTokenHeader})
    if (incoming.has_header(name))
      request.headers.Set(name, EscapeUrl(incoming.get_header_value(name)));

  const HttpResponse response = host.Handle(request, incoming.remote_addr);
  outgoing.status = response.status;
  for (const auto& [name, value] : response.headers)
    if (!EqualsIgnoreCase(name, "Content-Type"))
      outgoing.set_header(name, value);
  outgoing.set_content(response.body, response.headers.Find("Content-Type").value_or("application/octet-stream"));
}

} // namespace

HttpServer::HttpServer(PlayFabHost& host, const std::string& bindAddress, int port)
    : server(std::make_unique<BoundedServer>()) {
  server->new_task_queue = [] { return new httplib::ThreadPool(Workers); };
  server->set_tcp_nodelay(true);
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

  const int bound = port == 0                                 ? server->bind_to_any_port(bindAddress)
                    : server->bind_to_port(bindAddress, port) ? port
                                                              : -1;
  if (bound < 0)
    throw IOException(fmt::format("Cannot listen on {} port {}", bindAddress, port));
  const bool isVersion6 = bindAddress.find(':') != std::string::npos;
  url = fmt::format("http://{}:{}", isVersion6 ? "[" + bindAddress + "]" : bindAddress, bound);

  listener = std::thread([this] {
    server->listen_after_bind();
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
