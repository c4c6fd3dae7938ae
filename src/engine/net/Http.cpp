/*
 * Bridges the callbacks of a transport to tasks: `Send` passes on a request with a callback that
 * completes the task it awaits, and `BeginFrame` polls the transport so that answers arrive.
 */
#include "engine/net/Http.h"

#include "engine/net/CurlTransport.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"
#include "engine/tasks/Wait.h"

namespace Engine {

ENGINE_REGISTER(Http, type) {
  type.Base<System>();
}

Task<HttpResponse> Http::Send(HttpRequest request) {
  const CompletionSource<HttpResponse> answer;
  App().Get<Http>().Transport().Send(std::move(request),
                                     [answer](HttpResponse response) { answer.SetResult(std::move(response)); });
  HttpResponse response = co_await answer.GetTask();
  // Also takes the caller's code off the transport's stack.
  co_await NextFrame();
  co_return response;
}

Task<std::string> Http::Fetch(HttpRequest request) {
  HttpResponse response = co_await Send(std::move(request));
  // Statuses below 400 count as success, so a redirect that was not followed returns its body
  // here.
  if (!response.Succeeded())
    throw HttpException(response);
  co_return std::move(response.body);
}

void Http::BeginFrame() {
  if (transport)
    transport->Poll();
}

// Chosen at the first request and then kept: a transport provided later is not picked up.
HttpTransport& Http::Transport() {
  if (!transport)
    transport = App().Settings().Find<HttpTransport>();
  if (!transport)
    transport = std::make_shared<CurlTransport>();
  return *transport;
}

} // namespace Engine
