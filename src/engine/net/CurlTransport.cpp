/*
 * Carries requests over libcurl's multi interface. The first `Send` loads the library; later calls
 * reuse it, or the recorded failure, as loading is not tried again. Each request becomes a
 * `Transfer`, kept in `running` under its easy handle until `Poll` finds it done, takes it out and
 * lets it reply. Where the library could not be loaded, only the reply is kept, for the next
 * `Poll` to answer.
 */
#include "engine/net/CurlTransport.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include "engine/base/Log.h"
#include "engine/base/Strings.h"

namespace Engine {
namespace {

constexpr long connectSeconds = 15;
/// An exchange without a time-out of its own is still given up when nothing moves for this long.
constexpr long stallSeconds = 60;
// 256 MiB, counted after any content encoding has been undone.
constexpr size_t largestAnswer = size_t{256} << 20;

/// The network library's functions. It is loaded at the first request rather than with the program: it brings
/// two dozen libraries of its own that nothing before the first request needs, and every library loaded before the
/// graphics driver makes each of the driver's own lookups longer.
struct Curl {
  decltype(&curl_global_init) global_init;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_easy_nextheader) easy_nextheader;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_cleanup) multi_cleanup;
  decltype(&curl_multi_setopt) multi_setopt;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;

  /// Throws `InvalidOperationException` that names the library and the reason when it cannot be loaded. It stays
  /// loaded until the process ends.
  static std::shared_ptr<const Curl> Load(const std::string& library) {
    // RTLD_NOW resolves the library's symbols here, so that an unresolved one fails the load and
    // not a later call. RTLD_LOCAL keeps its names out of the global scope.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
      throw InvalidOperationException(fmt::format("The network library cannot be loaded ({}).", dlerror()));
    auto curl = std::make_shared<Curl>();
    // Casts to the type of the member being filled, so each signature follows curl's own header.
    const auto find = [&](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
      if (!function)
        throw InvalidOperationException(fmt::format("The network library {} has no {}.", library, name));
    };
    find(curl->global_init, "curl_global_init");
    find(curl->easy_init, "curl_easy_init");
    find(curl->easy_cleanup, "curl_easy_cleanup");
    find(curl->easy_setopt, "curl_easy_setopt");
    find(curl->easy_getinfo, "curl_easy_getinfo");
    find(curl->easy_strerror, "curl_easy_strerror");
    find(curl->easy_nextheader, "curl_easy_nextheader");
    find(curl->multi_init, "curl_multi_init");
    find(curl->multi_cleanup, "curl_multi_cleanup");
    find(curl->multi_setopt, "curl_multi_setopt");
    find(curl->multi_add_handle, "curl_multi_add_handle");
    find(curl->multi_remove_handle, "curl_multi_remove_handle");
    find(curl->multi_perform, "curl_multi_perform");
    find(curl->multi_info_read, "curl_multi_info_read");
    find(curl->slist_append, "curl_slist_append");
    find(curl->slist_free_all, "curl_slist_free_all");
    // Counted by the library itself, and safe on several threads at once.
    if (const CURLcode started = curl->global_init(CURL_GLOBAL_DEFAULT); started != CURLE_OK)
      throw InvalidOperationException(
          fmt::format("The network library {} does not start ({}).", library, curl->easy_strerror(started)));
    return curl;
  }
};

// One request from its set-up to its reply. It must keep its address, since curl holds `this` for
// `Receive` and reads the request's body in place without copying it.
class Transfer {
public:
  Transfer(const Curl& curl, CURLM* multi, HttpRequest outgoing, HttpTransport::Reply reply)
      : curl(curl), multi(multi), easy(curl.easy_init()), request(std::move(outgoing)), reply(std::move(reply)) {
    Set(CURLOPT_URL, request.url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_ACCEPT_ENCODING, "");
    // Curl also takes 0 as no limit. 0.25 s becomes 250, but anything below half a millisecond
    // rounds to 0 and so sets no limit.
    Set(CURLOPT_TIMEOUT_MS, std::lround(request.timeoutSeconds * 1000));
    Set(CURLOPT_CONNECTTIMEOUT, connectSeconds);
    // Together with the next line: fewer than 1 byte a second for `stallSeconds` ends the
    // transfer.
    Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    Set(CURLOPT_LOW_SPEED_TIME, stallSeconds);
    Set(CURLOPT_WRITEFUNCTION, &Transfer::Receive);
    Set(CURLOPT_WRITEDATA, this);
    if (request.method != "GET") {
      Set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
      // The explicit size lets the body hold zero bytes, which would otherwise end it.
      Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      Set(CURLOPT_POSTFIELDS, request.body.data());
      // A name without a value removes the header, so curl does not hold back a larger body to
      // wait for the server's consent.
      AddHeader("Expect:");
      // Without this line curl would label the body as a URL-encoded form.
      if (!request.headers.Find("Content-Type"))
        AddHeader("Content-Type: application/octet-stream");
    } else if (request.headers.begin() == request.headers.end()) {
      // Only a bare request is redirected: a header may hold a ticket that no other host must see.
      Set(CURLOPT_FOLLOWLOCATION, 1L);
      Set(CURLOPT_MAXREDIRS, 8L);
      // A request that started on https may not be led down to http.
      Set(CURLOPT_REDIR_PROTOCOLS_STR, request.url.starts_with("https:") ? "https" : "http,https");
    }
    // Curl's notation for a header with an empty value is a semicolon: "X-Mark;". With a bare
    // colon it would leave the header out.
    for (const auto& [name, value] : request.headers)
      AddHeader(value.empty() ? name + ";" : name + ": " + value);
    Set(CURLOPT_HTTPHEADER, headerLines);
    curl.multi_add_handle(multi, easy);
  }
  Transfer(const Transfer&) = delete;

  // The easy handle must leave the multi handle before it is cleaned up, and the header list goes
  // last because the handle refers to it.
  ~Transfer() {
    curl.multi_remove_handle(multi, easy);
    curl.easy_cleanup(easy);
    curl.slist_free_all(headerLines);
  }

  CURL* Handle() const { return easy; }

  void ReportProgress() const {
    if (request.onProgress)
      request.onProgress(std::ssize(body));
  }

  // Called once, when curl is done with the transfer; it moves the body out. An HTTP error such as
  // 404 is still an answer and takes the lower path.
  void Finish(CURLcode result) {
    if (result != CURLE_OK) {
      // Decides the kind of failure: a time-out while still connecting has sent nothing and so
      // counts as `Unreachable`, but after the request went out it is `TimedOut`.
      long bytesSent = 0;
      curl.easy_getinfo(easy, CURLINFO_REQUEST_SIZE, &bytesSent);
      reply(
          {.connectionError = result == CURLE_GOT_NOTHING ? "Received no data in response" : curl.easy_strerror(result),
           .failure = bytesSent == 0                       ? ConnectionFailure::Unreachable
                      : result == CURLE_OPERATION_TIMEDOUT ? ConnectionFailure::TimedOut
                                                           : ConnectionFailure::BrokeOff});
      return;
    }
    long status = 0;
    curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    HttpResponse response{.status = static_cast<int>(status), .body = std::move(body)};
    // -1 selects the last request of a redirect chain, so headers of the redirects themselves are
    // left out. Carriage returns are removed because `HttpHeaders::Set` throws for them.
    for (curl_header* line = nullptr; (line = curl.easy_nextheader(easy, CURLH_HEADER, -1, line));) {
      response.headers.Set(Replace(line->name, "\r", ""), Replace(line->value, "\r", ""));
    }
    reply(std::move(response));
  }

private:
  // The option function is variadic and converts nothing, so a value must have the exact type that
  // curl expects; hence the `1L` and the `curl_off_t`.
  template <class T> void Set(CURLoption option, T value) { curl.easy_setopt(easy, option, value); }
  void AddHeader(const std::string& line) { headerLines = curl.slist_append(headerLines, line.c_str()); }

  // Returning less than `count` makes curl abort the transfer with a write error, which reaches
  // `Finish` as a failure. A body of exactly `largestAnswer` bytes still passes.
  static size_t Receive(char* bytes, size_t, size_t count, void* transfer) {
    std::string& body = static_cast<Transfer*>(transfer)->body;
    if (body.size() + count > largestAnswer)
      return 0;
    body.append(bytes, count);
    return count;
  }

  const Curl& curl;
  // Owned by `Transfers`, like the library above.
  CURLM* multi;
  CURL* easy;
  curl_slist* headerLines = nullptr;
  HttpRequest request;
  HttpTransport::Reply reply;
  std::string body;
};

} // namespace

struct CurlTransport::Transfers {
  explicit Transfers(std::shared_ptr<const Curl> loaded) : curl(std::move(loaded)) {
    // Further transfers to the same host wait inside curl until a connection is free.
    curl->multi_setopt(multi.get(), CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
  }
  // In this order, so that each transfer leaves the multi handle before it goes, and the library outlives both.
  std::shared_ptr<const Curl> curl;
  std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> multi{curl->multi_init(), curl->multi_cleanup};
  std::map<CURL*, std::unique_ptr<Transfer>> running;
};

CurlTransport::CurlTransport(std::string library) : library(std::move(library)) {}

// Defined here because destroying the pointer needs `Transfers` to be complete. Replies still
// outstanding are dropped uncalled.
CurlTransport::~CurlTransport() = default;

void CurlTransport::Send(HttpRequest request, Reply reply) {
  if (!transfers && !failure) {
    try {
      transfers = std::make_unique<Transfers>(Curl::Load(library));
    } catch (const InvalidOperationException& problem) {
      failure = problem.what();
      Log::Error("No request can be sent: {}", *failure);
    }
  }
  if (failure) {
    // Answered on the next poll, as every request is, never inside the call.
    unsent.push_back(std::move(reply));
    return;
  }
  auto transfer =
      std::make_unique<Transfer>(*transfers->curl, transfers->multi.get(), std::move(request), std::move(reply));
  // Read before the pointer is moved away in the next line.
  CURL* handle = transfer->Handle();
  transfers->running[handle] = std::move(transfer);
}

void CurlTransport::Poll() {
  // The list is emptied before the replies run, so a reply that sends again adds to a fresh list,
  // answered by the next `Poll`.
  for (const Reply& reply : std::exchange(unsent, {}))
    reply({.connectionError = *failure, .failure = ConnectionFailure::Unreachable});
  if (!transfers || transfers->running.empty())
    return;
  int count = 0;
  transfers->curl->multi_perform(transfers->multi.get(), &count);
  for (const auto& [handle, transfer] : transfers->running)
    transfer->ReportProgress();
  while (const CURLMsg* message = transfers->curl->multi_info_read(transfers->multi.get(), &count)) {
    // Taken out of the map first, so the reply may call `Send`. The transfer is destroyed only
    // after `Finish` returns, which is also when its handle leaves the multi handle.
    transfers->running.extract(message->easy_handle).mapped()->Finish(message->data.result);
  }
}

} // namespace Engine
