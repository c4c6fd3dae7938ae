#pragma once

#include <memory>

#include "engine/net/HttpTransport.h"

namespace Engine {

/// The real network: http and https only, certificates verified. It never blocks; all work is done in `Poll`.
class CurlTransport : public HttpTransport {
public:
  CurlTransport();
  ~CurlTransport() override;

  void Send(HttpRequest request, Reply reply) override;
  void Poll() override;

private:
  struct Transfers;
  std::unique_ptr<Transfers> transfers;
};

} // namespace Engine
