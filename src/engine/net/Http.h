#pragma once

#include "engine/net/HttpTransport.h"
#include "engine/scene/System.h"
#include "engine/tasks/Task.h"

namespace Engine {

class HttpException : public Exception {
public:
  explicit HttpException(const HttpResponse& response) : Exception(response.ErrorText()), status(response.status) {}

  /// 0 when no answer came.
  int Status() const { return status; }

private:
  int status;
};

/// The web client. It uses the `HttpTransport` that the application was provided with, or else the real network.
/// A request leaves inside the call, and its answer always comes on a later frame.
class Http final : public System {
public:
  /// Whatever the network does is a response, never an exception.
  static Task<HttpResponse> Send(HttpRequest request);
  /// The body of a successful answer; fails with `HttpException` otherwise.
  static Task<std::string> Fetch(HttpRequest request);

  void BeginFrame() override;

private:
  HttpTransport& Transport();

  std::shared_ptr<HttpTransport> transport;

  ENGINE_TYPE(Http);
};

} // namespace Engine
