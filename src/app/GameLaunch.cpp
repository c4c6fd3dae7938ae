#include "app/GameLaunch.h"

#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"

using namespace Engine;

namespace Kivo4 {

void WireGame(ApplicationSettings& settings) {
  settings.Options<ScreenOptions>().title = "Kivo4";
  if (settings.catalogues.empty())
    settings.catalogues = {ProgramFolder() / "catalogue.json"};
}

void StartGame() {
  Scenes::LoadNow("Scn_Init");
}

} // namespace Kivo4
