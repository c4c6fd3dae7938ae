#pragma once

#include <memory>
#include <string>

namespace Kivo4::Host {

class PlayFabHost;

/// Serves a host over HTTP on threads of its own, from construction until destruction, within the bounds of its
/// settings. Calls under way are answered before the destructor returns.
class HttpServer {
public:
  /// Port 0 takes a free one. Throws `IOException` when the address cannot be bound.
  HttpServer(PlayFabHost& host, const std::string& bindAddress, int port);
  ~HttpServer();

  /// Such as "http://127.0.0.1:8470".
  const std::string& Url() const { return url; }

  /// Whether only this machine can reach a server bound to `bindAddress`.
  static bool IsLoopback(const std::string& bindAddress);

private:
  struct Service;

  std::unique_ptr<Service> service;
  std::string url;
};

} // namespace Kivo4::Host
