#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Header lines in the order they were set. Names are compared without regard to case.
class HttpHeaders {
public:
  using Line = std::pair<std::string, std::string>;

  HttpHeaders() = default;
  HttpHeaders(std::initializer_list<Line> initial);

  /// Replaces a line of the same name. Throws `ArgumentException` for a line break in either part.
  void Set(std::string name, std::string value);
  std::optional<std::string> Find(std::string_view name) const;

  auto begin() const { return lines.begin(); }
  auto end() const { return lines.end(); }

private:
  std::vector<Line> lines;
};

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  HttpHeaders headers;
  std::string body;
  /// For the whole exchange; 0 sets no limit.
  float timeoutSeconds = 0;
  /// Told now and then how many bytes of the answer's body have arrived.
  std::function<void(int64_t)> onProgress;

  static HttpRequest Get(std::string url);
  static HttpRequest Post(std::string url, std::string body, std::string contentType);
  static HttpRequest Put(std::string url, std::string body);
};

/// Why no answer came. Only after `Unreachable` is it certain that the server did nothing.
enum class ConnectionFailure { Unreachable, TimedOut, BrokeOff };

struct HttpResponse {
  /// 0 when no answer came; `connectionError` and `failure` then say why.
  int status = 0;
  HttpHeaders headers;
  std::string body;
  std::string connectionError;
  ConnectionFailure failure = ConnectionFailure::Unreachable;

  bool Succeeded() const { return status > 0 && status < 400; }
  /// Why it did not succeed; empty when it did.
  std::string ErrorText() const;
};

/// Carries requests for `Http`. An application given none talks to the real network.
class HttpTransport {
public:
  using Reply = std::function<void(HttpResponse)>;

  virtual ~HttpTransport() = default;

  /// Calls `reply` at most once and on this thread: inside this call, or from a later `Poll`.
  virtual void Send(HttpRequest request, Reply reply) = 0;
  /// Called once a frame.
  virtual void Poll() {}
};

} // namespace Engine
