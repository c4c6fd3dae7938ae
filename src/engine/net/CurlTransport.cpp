#include "engine/net/CurlTransport.h"

#include <curl/curl.h>

#include "engine/base/Strings.h"

namespace Engine {
namespace {

constexpr long connectSeconds = 15;
/// An exchange without a time-out of its own is still given up when nothing moves for this long.
constexpr long stallSeconds = 60;
constexpr size_t largestAnswer = size_t{256} << 20;

class Transfer {
public:
  Transfer(CURLM* multi, HttpRequest outgoing, HttpTransport::Reply reply)
      : multi(multi), request(std::move(outgoing)), reply(std::move(reply)) {
    Set(CURLOPT_URL, request.url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_ACCEPT_ENCODING, "");
    Set(CURLOPT_TIMEOUT_MS, std::lround(request.timeoutSeconds * 1000));
    Set(CURLOPT_CONNECTTIMEOUT, connectSeconds);
    Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    Set(CURLOPT_LOW_SPEED_TIME, stallSeconds);
    Set(CURLOPT_WRITEFUNCTION, &Transfer::Receive);
    Set(CURLOPT_WRITEDATA, this);
    if (request.method != "GET") {
      Set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
      Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      Set(CURLOPT_POSTFIELDS, request.body.data());
      AddHeader("Expect:");
      if (!request.headers.Find("Content-Type"))
        AddHeader("Content-Type: application/octet-stream");
    } else if (request.headers.begin() == request.headers.end()) {
      // Only a bare request is redirected: a header may hold a ticket that no other host must see.
      Set(CURLOPT_FOLLOWLOCATION, 1L);
      Set(CURLOPT_MAXREDIRS, 8L);
      Set(CURLOPT_REDIR_PROTOCOLS_STR, request.url.starts_with("https:") ? "https" : "http,https");
    }
    for (const auto& [name, value] : request.headers)
      AddHeader(value.empty() ? name + ";" : name + ": " + value);
    Set(CURLOPT_HTTPHEADER, headerLines);
    curl_multi_add_handle(multi, easy);
  }
  Transfer(const Transfer&) = delete;

  ~Transfer() {
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(headerLines);
  }

  CURL* Handle() const { return easy; }

  void ReportProgress() const {
    if (request.onProgress)
      request.onProgress(std::ssize(body));
  }

  void Finish(CURLcode result) {
    if (result != CURLE_OK) {
      long bytesSent = 0;
      curl_easy_getinfo(easy, CURLINFO_REQUEST_SIZE, &bytesSent);
      reply(
          {.connectionError = result == CURLE_GOT_NOTHING ? "Received no data in response" : curl_easy_strerror(result),
           .failure = bytesSent == 0                       ? ConnectionFailure::Unreachable
                      : result == CURLE_OPERATION_TIMEDOUT ? ConnectionFailure::TimedOut
                                                           : ConnectionFailure::BrokeOff});
      return;
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    HttpResponse response{.status = static_cast<int>(status), .body = std::move(body)};
    for (curl_header* line = nullptr; (line = curl_easy_nextheader(easy, CURLH_HEADER, -1, line));) {
      response.headers.Set(Replace(line->name, "\r", ""), Replace(line->value, "\r", ""));
    }
    reply(std::move(response));
  }

private:
  template <class T> void Set(CURLoption option, T value) { curl_easy_setopt(easy, option, value); }
  void AddHeader(const std::string& line) { headerLines = curl_slist_append(headerLines, line.c_str()); }

  static size_t Receive(char* bytes, size_t, size_t count, void* transfer) {
    std::string& body = static_cast<Transfer*>(transfer)->body;
    if (body.size() + count > largestAnswer)
      return 0;
    body.append(bytes, count);
    return count;
  }

  CURLM* multi;
  CURL* easy = curl_easy_init();
  curl_slist* headerLines = nullptr;
  HttpRequest request;
  HttpTransport::Reply reply;
  std::string body;
};

} // namespace

struct CurlTransport::Transfers {
  std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi{curl_multi_init(), curl_multi_cleanup};
  std::map<CURL*, std::unique_ptr<Transfer>> running;
};

CurlTransport::CurlTransport() {
  [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
  transfers = std::make_unique<Transfers>();
  curl_multi_setopt(transfers->multi.get(), CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
}

CurlTransport::~CurlTransport() = default;

void CurlTransport::Send(HttpRequest request, Reply reply) {
  auto transfer = std::make_unique<Transfer>(transfers->multi.get(), std::move(request), std::move(reply));
  CURL* handle = transfer->Handle();
  transfers->running[handle] = std::move(transfer);
}

void CurlTransport::Poll() {
  if (transfers->running.empty())
    return;
  int count = 0;
  curl_multi_perform(transfers->multi.get(), &count);
  for (const auto& [handle, transfer] : transfers->running)
    transfer->ReportProgress();
  while (const CURLMsg* message = curl_multi_info_read(transfers->multi.get(), &count)) {
    transfers->running.extract(message->easy_handle).mapped()->Finish(message->data.result);
  }
}

} // namespace Engine
