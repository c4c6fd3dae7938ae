/*
 * Routes requests by host name: PlayFab calls are answered in this process before `Send` returns,
 * and others go to `elsewhere` or, without one, get a connection error.
 */
#include "host/EmbeddedTransport.h"

#include "engine/base/Strings.h"
#include "host/PlayFabHost.h"

using namespace Engine;

namespace Kivo4::Host {

namespace {

bool IsForPlayFab(const std::string& url) {
  // The pieces are the scheme, an empty one and the authority, hence index 2. An authority with a
  // port does not match.
  const auto pieces = Split(url, '/');
  return pieces.size() > 2 && pieces[2].ends_with(".playfabapi.com");
}

} // namespace

EmbeddedTransport::EmbeddedTransport(std::shared_ptr<PlayFabHost> host, std::shared_ptr<HttpTransport> elsewhere)
    : host(std::move(host)), elsewhere(std::move(elsewhere)) {}

std::shared_ptr<EmbeddedTransport> EmbeddedTransport::Start(HostSettings settings,
                                                            const std::filesystem::path& titleFolder,
                                                            std::shared_ptr<HttpTransport> elsewhere) {
  // Replaces whatever the caller set, and has to come before the settings are moved into the host.
  settings.acceptUnverifiedSignIn = true;
  auto host = std::make_shared<PlayFabHost>(std::move(settings), Title::Load(titleFolder));
  return std::make_shared<EmbeddedTransport>(std::move(host), std::move(elsewhere));
}

void EmbeddedTransport::Send(HttpRequest request, Reply reply) {
  if (IsForPlayFab(request.url))
    reply(host->Handle(request));
  else if (elsewhere)
    elsewhere->Send(std::move(request), std::move(reply));
  else
    reply({.connectionError = "Only the embedded host can be reached"});
}

// Embedded calls leave nothing to poll for, as `Send` has already replied.
void EmbeddedTransport::Poll() {
  if (elsewhere)
    elsewhere->Poll();
}

} // namespace Kivo4::Host
