#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace Engine {

/// The real network: http and https only, certificates verified. It never blocks; all work is done in `Poll`.
/// The library is loaded at the first request. When it cannot be, that is logged once as an error, and every request
/// is answered as unreachable, with the reason.
class CurlTransport : public HttpTransport {
public:
  explicit CurlTransport(std::string library = "libcurl.so.4");
  ~CurlTransport() override;

  void Send(HttpRequest request, Reply reply) override;
  void Poll() override;

private:
  struct Transfers;
  std::string library;
  std::unique_ptr<Transfers> transfers;
  std::optional<std::string> failure;
  std::vector<Reply> unsent;
};

} // namespace Engine
