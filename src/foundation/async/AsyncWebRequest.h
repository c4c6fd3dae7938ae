/*
 * Performs an HTTP exchange and delivers the decoded answer either through a promise or as a task
 * with an optional value. The public templates build a request and pass it to ForPromise or
 * ForTask. Both send it and leave the rest to Receive, the one place where an answer is decoded
 * and a promise settled after the exchange.
 */
#pragma once

#include "engine/base/AppStatic.h"
#include "engine/base/Log.h"
#include "engine/net/HttpForm.h"
#include "foundation/async/AsyncResult.h"
#include "foundation/async/JsonProcessor.h"

namespace Nimbrel::Async {

/// One-shot HTTP exchanges whose answer is text (`T` is `std::string`) or JSON. Every failure is logged; it then fails
/// a promise, while a task gives none.
class AsyncWebRequest {
public:
  enum class ServerRequestType { GET, POST, PUT };

  // In seconds; Send puts it on each request.
  static constexpr int REQUEST_TIMEOUT_LIMIT = 15;
  /// Empty until the application sets it. Never log it.
  static inline Engine::AppStatic<std::string> UpdateFileApiKey;

  static std::shared_ptr<Data::IJSONProcessor> JsonProcessor();
  /// None brings back the default.
  static void SetJsonProcessor(std::shared_ptr<Data::IJSONProcessor> processor);

  // The body matters only for POST, which sends it as JSON, and for PUT.
  template <class T> static AsyncResult<T> SendRequest(ServerRequestType type, std::string url, std::string body = {}) {
    return ForPromise<T>(CreateSendRequest(type, std::move(url), std::move(body)));
  }
  template <class T> static AsyncResult<T> SendPostRequest(std::string url, const Engine::HttpForm& wwwForm) {
    return ForPromise<T>(CreateSendRequest(std::move(url), wwwForm));
  }
  // Differs from SendPostRequest only in the extra "api" header.
  template <class T> static AsyncResult<T> UpdateFile(std::string url, const Engine::HttpForm& body) {
    return ForPromise<T>(CreateUpdateRequest(std::move(url), body));
  }

  template <class T>
  static Engine::Task<std::optional<T>> SendRequestAsync(ServerRequestType type, std::string url,
                                                         std::string body = {}) {
    co_return co_await ForTask<T>(CreateSendRequest(type, std::move(url), std::move(body)));
  }
  // Takes the form by value, unlike SendPostRequest, because a coroutine does not extend the life
  // of what a reference parameter refers to, and the caller's form could be gone before it is
  // read.
  template <class T>
  static Engine::Task<std::optional<T>> SendPostRequestAsync(std::string url, Engine::HttpForm wwwForm) {
    co_return co_await ForTask<T>(CreateSendRequest(std::move(url), wwwForm));
  }
  template <class T> static Engine::Task<std::optional<T>> UpdateFileAsync(std::string url, Engine::HttpForm body) {
    co_return co_await ForTask<T>(CreateUpdateRequest(std::move(url), body));
  }

private:
  static Engine::HttpRequest CreateSendRequest(ServerRequestType type, std::string url, std::string body);
  static Engine::HttpRequest CreateSendRequest(std::string url, const Engine::HttpForm& wwwForm);
  static Engine::HttpRequest CreateUpdateRequest(std::string url, const Engine::HttpForm& body);
  static Engine::Task<Engine::HttpResponse> Send(Engine::HttpRequest request);
  /// Logs and gives the error's text, if there is one.
  static std::optional<std::string> ProcessWebRequestResult(const std::string& url,
                                                            const Engine::HttpResponse& response,
                                                            Engine::FunctionRef<void()> decode);

  template <class T> static AsyncResult<T> ForPromise(const Engine::HttpRequest& request) {
    const auto operation = Send(request);
    // A send that has failed already gives a failed promise at once, and Receive is not started.
    if (operation.IsFailed() && operation.GetError())
      return AsyncResult<T>::CreateAlreadyFailed("Failed to send the web request");
    const AsyncResult<T> promise;
    // Receive gets a copy that shares its state with the promise returned below, so settling one
    // settles both. Nobody awaits this task, hence the detach.
    Receive<T>(request.url, operation, promise).Detach();
    return promise;
  }

  template <class T> static Engine::Task<std::optional<T>> ForTask(const Engine::HttpRequest& request) {
    // The empty braces make a new promise that no caller holds, so Receive can settle it as usual
    // while the caller uses the task's value. Send works on its own copy of the request, which
    // leaves the URL readable here.
    return Receive<T>(request.url, Send(request), {});
  }

  // The parameters are values because they must last across the wait for the response.
  template <class T>
  static Engine::Task<std::optional<T>> Receive(std::string url, Engine::Task<Engine::HttpResponse> operation,
                                                AsyncResult<T> promise) {
    const Engine::HttpResponse response = co_await operation;
    std::optional<T> value;
    // The decoder runs inside this call or not at all, so it may capture the local variables by
    // reference. If it throws before assigning, the value stays empty.
    const auto error = ProcessWebRequestResult(url, response, [&] {
      if constexpr (std::same_as<T, std::string>)
        value = response.body;
      else
        value = JsonProcessor()->DeserialiseObject<T>(response.body);
    });
    // No error means the decoder ran to its end and assigned the value. The promise's handlers run
    // inside this call, before the task yields its own result.
    error ? promise.FailWithError(*error) : promise.Complete(*value);
    co_return value;
  }
};

} // namespace Nimbrel::Async
