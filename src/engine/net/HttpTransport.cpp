/*
 * Builds requests and keeps header lines unique by name, for transports and callers alike.
 */
#include "engine/net/HttpTransport.h"

#include "engine/base/Errors.h"
#include "engine/base/Strings.h"

namespace Engine {

// Goes through `Set`, so the last of several equal names wins and a line break throws.
HttpHeaders::HttpHeaders(std::initializer_list<Line> initial) {
  for (const auto& [name, value] : initial)
    Set(name, value);
}

void HttpHeaders::Set(std::string name, std::string value) {
  // Checked before anything changes, so a rejected line leaves the old one in place.
  if ((name + value).find_first_of("\r\n") != std::string::npos) {
    throw ArgumentException("An HTTP header cannot hold a line break");
  }
  // The replaced line does not keep its place: the new one goes to the end.
  std::erase_if(lines, [&](const Line& line) { return EqualsIgnoreCase(line.first, name); });
  lines.emplace_back(std::move(name), std::move(value));
}

std::optional<std::string> HttpHeaders::Find(std::string_view name) const {
  for (const auto& [lineName, value] : lines) {
    if (EqualsIgnoreCase(lineName, name))
      return value;
  }
  return std::nullopt;
}

HttpRequest HttpRequest::Get(std::string url) {
  return {.url = std::move(url)};
}

HttpRequest HttpRequest::Post(std::string url, std::string body, std::string contentType) {
  return {"POST", std::move(url), {{"Content-Type", std::move(contentType)}}, std::move(body)};
}

HttpRequest HttpRequest::Put(std::string url, std::string body) {
  return {"PUT", std::move(url), {}, std::move(body)};
}

// A 404 gives "HTTP 404"; only status 0 falls back to the transport's own message.
std::string HttpResponse::ErrorText() const {
  if (Succeeded())
    return {};
  return status == 0 ? connectionError : fmt::format("HTTP {}", status);
}

} // namespace Engine
