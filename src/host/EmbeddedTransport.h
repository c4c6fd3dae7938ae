#pragma once

#include "engine/net/HttpTransport.h"

#include <filesystem>
#include <memory>

namespace Kivo4::Host {

class PlayFabHost;
struct HostSettings;

/// Carries what is addressed to PlayFab to a host in this process: the same bytes, and no open port.
class EmbeddedTransport : public Engine::HttpTransport {
public:
  /// Requests for any other address go to `elsewhere`, and fail without one.
  explicit EmbeddedTransport(std::shared_ptr<PlayFabHost> host, std::shared_ptr<HttpTransport> elsewhere = nullptr);

  /// Starts a host on the title in `titleFolder`. Throws when the title or the database cannot be used.
  static std::shared_ptr<EmbeddedTransport> Start(HostSettings settings, const std::filesystem::path& titleFolder,
                                                  std::shared_ptr<HttpTransport> elsewhere = nullptr);

  void Send(Engine::HttpRequest request, Reply reply) override;
  void Poll() override;

private:
  std::shared_ptr<PlayFabHost> host;
  std::shared_ptr<HttpTransport> elsewhere;
};

} // namespace Kivo4::Host
