/*
 * Builds HTTP requests, sends them with a common time limit, and reduces each response to either a
 * decoded value or an error text. The header's templates create a request here, pass it to Send,
 * and then give the response to ProcessWebRequestResult with the step that decodes it.
 */
#include "foundation/async/AsyncWebRequest.h"

#include "engine/net/Http.h"

using namespace Engine;

namespace Nimbrel::Async {
namespace {

AppStatic<std::shared_ptr<Data::IJSONProcessor>> jsonProcessor;

HttpRequest WithLength(HttpRequest request) {
  // The length is in bytes, not characters: a body of one "é" in UTF-8 gives 2.
  request.headers.Set("content-length", std::to_string(request.body.size()));
  return request;
}

} // namespace

std::shared_ptr<Data::IJSONProcessor> AsyncWebRequest::JsonProcessor() {
  if (!*jsonProcessor)
    *jsonProcessor = std::make_shared<Data::JsonUtilityProcessor>();
  return *jsonProcessor;
}

void AsyncWebRequest::SetJsonProcessor(std::shared_ptr<Data::IJSONProcessor> processor) {
  *jsonProcessor = std::move(processor);
}

HttpRequest AsyncWebRequest::CreateSendRequest(ServerRequestType type, std::string url, std::string body) {
  switch (type) {
  // A GET drops the body it was given.
  case ServerRequestType::GET: return HttpRequest::Get(std::move(url));
  case ServerRequestType::POST:
    return WithLength(HttpRequest::Post(std::move(url), std::move(body), "application/json"));
  case ServerRequestType::PUT: return HttpRequest::Put(std::move(url), std::move(body));
  }
  // Reached only by a value outside the enumeration, since the switch returns for all three
  // members.
  throw ArgumentException("Invalid Server Request Type (parameter '_type')");
}

HttpRequest AsyncWebRequest::CreateSendRequest(std::string url, const HttpForm& wwwForm) {
  return WithLength(wwwForm.PostTo(std::move(url)));
}

HttpRequest AsyncWebRequest::CreateUpdateRequest(std::string url, const HttpForm& body) {
  HttpRequest request = CreateSendRequest(std::move(url), body);
  // The key is read as the request is built, so the application must have set it by then.
  request.headers.Set("api", *UpdateFileApiKey);
  return request;
}

Task<HttpResponse> AsyncWebRequest::Send(HttpRequest request) {
  request.timeoutSeconds = REQUEST_TIMEOUT_LIMIT;
  return Http::Send(std::move(request));
}

std::optional<std::string> AsyncWebRequest::ProcessWebRequestResult(const std::string& url,
                                                                    const HttpResponse& response,
                                                                    FunctionRef<void()> decode) {
  // A failed response returns here, so the decoder sees only the body of a successful one.
  if (!response.Succeeded()) {
    const auto message = fmt::format("Web request error ({}):\n{} - {}", url, response.ErrorText(), response.body);
    Log::Error(message);
    return message;
  }
  // Malformed text can make the decoder throw. Catching everything turns that into an error text,
  // which the caller can use to fail its promise.
  try {
    decode();
    return std::nullopt;
  } catch (...) {
    Log::Exception(Error::Current());
    return Error::Current().ToString();
  }
}

} // namespace Nimbrel::Async
