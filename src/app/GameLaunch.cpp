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

void WireBackEnd(ApplicationSettings& settings) {
  const LaunchOptions& launch = settings.Options<LaunchOptions>();
  auto& playFab = settings.Options<PlayFabOptions>();
  playFab.titles.ProductionTitleId = launch.titleId;
  playFab.serverUrl = launch.server;
  if (!launch.server.empty() || settings.Find<HttpTransport>())
    return;

  Host::HostSettings host{.titleId = launch.titleId, .allowDevelopers = launch.allowDevelopers};
  if (!settings.dataFolder.empty())
    host.dataFolder = settings.dataFolder / "host";
  if (settings.clock)
    host.clock = settings.clock;
  settings.Provide<HttpTransport>(
      Host::EmbeddedTransport::Start(host, ProgramFolder() / "content/title", std::make_shared<CurlTransport>()));
}

} // namespace

void WireGame(ApplicationSettings& settings) {
  settings.Options<ScreenOptions>().title = "Kivo4";
  if (settings.catalogues.empty())
    settings.catalogues = {ProgramFolder() / "catalogue.json"};
  WireBackEnd(settings);
}

void StartGame() {
  Scenes::LoadNow("Scn_Init");
}

} // namespace Kivo4
