#pragma once

#include "engine/net/HttpTransport.h"
#include "support/Driver.h"

namespace Testing {

/// Answers every request with whatever `answer` says, and remembers the requests.
struct ScriptedTransport : Engine::HttpTransport, std::enable_shared_from_this<ScriptedTransport> {
  void Send(Engine::HttpRequest request, Reply reply) override {
    reply(answer(requests.emplace_back(std::move(request))));
  }

  void AlwaysAnswer(int status, std::string body) {
    answer = [status, body](const Engine::HttpRequest&) {
      return Engine::HttpResponse{.status = status, .body = body};
    };
  }
  /// For a driver whose application uses this transport.
  DriverOptions Options() {
    return {.configure = [self = shared_from_this()](Engine::ApplicationSettings& settings) {
      settings.Provide<HttpTransport>(self);
    }};
  }

  std::function<Engine::HttpResponse(const Engine::HttpRequest&)> answer;
  std::vector<Engine::HttpRequest> requests;
};

} // namespace Testing
