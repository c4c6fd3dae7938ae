/*
 * Completes the settings for the game and chooses its back end: a named server, a transport
 * already provided, or an embedded host started in the background.
 */
#include "app/GameLaunch.h"

#include "backend/playfab/PlayFabOptions.h"
#include "engine/net/CurlTransport.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "host/EmbeddedTransport.h"
#include "host/HostSettings.h"

using namespace Engine;

namespace Kivo4 {

namespace {

std::future<std::shared_ptr<HttpTransport>> WireBackEnd(ApplicationSettings& settings) {
  const LaunchOptions& launch = settings.Options<LaunchOptions>();
  auto& playFab = settings.Options<PlayFabOptions>();
  playFab.titles.ProductionTitleId = launch.titleId;
  playFab.serverUrl = launch.server;
  // An empty future means there is nothing to wait for, so callers must test `valid()` before
  // `get()`.
  if (!launch.server.empty() || settings.Find<HttpTransport>())
    return {};

  Host::HostSettings host{.titleId = launch.titleId, .allowDevelopers = launch.allowDevelopers};
  if (!settings.dataFolder.empty())
    host.dataFolder = settings.dataFolder / "host";
  // A clock in the settings is passed on, so that host and game agree on the time.
  if (settings.clock)
    host.clock = settings.clock;
  // The host shares nothing with the game until it is handed over: it reads its title and opens its database while
  // the window opens.
  return std::async(std::launch::async, [host = std::move(host), elsewhere = std::make_shared<CurlTransport>()] {
    // An exception thrown here is kept in the future and rethrown by `get()`.
    return std::shared_ptr<HttpTransport>(
        Host::EmbeddedTransport::Start(host, ProgramFolder() / "content/title", elsewhere));
  });
}

} // namespace

std::future<std::shared_ptr<HttpTransport>> WireGame(ApplicationSettings& settings) {
  settings.Options<ScreenOptions>().title = "Kivo4";
  // Catalogues the caller has already chosen are kept.
  if (settings.catalogues.empty())
    settings.catalogues = {ProgramFolder() / "catalogue.json"};
  return WireBackEnd(settings);
}

void StartGame() {
  Scenes::LoadNow("Scn_Init");
}

} // namespace Kivo4
