/*
 * Opens one screen at a time in a fresh game that is started with just the services listed for it,
 * and checks that it is still active a second later. When a screen comes to depend on another
 * service, its row in the table has to name it.
 */
#include "core/constants/UIPanelIds.h"
#include "framework/services/Service.h"
#include "minigames/session/MinigameService.h"
#include "monetisation/store/StoreService.h"
#include "player/WorldService.h"
#include "support/OnlineGame.h"
#include "ui/panels/UIPanelService.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Kivo4;
using Nimbrel::GameFramework::TypeList;
using Nimbrel::UIPanels::PanelID;
using Nimbrel::UIPanels::UIPanel;

namespace {

TEST(ScreenNeeds, EachScreenOpensWithTheServicesOfThePlayerThatItNeedsAndNoOthers) {
  const struct {
    const char* key;
    PanelID id;
    TypeList services;
  } screens[] = {
      {"PNL_MainMenu", UIPanelIds::MainMenu, {}},
      {"PNL_AreaBuild", UIPanelIds::AreaBuild, {&TypeOf<MinigameService>(), &TypeOf<WorldService>()}},
      {"PNL_Map", UIPanelIds::Map, {&TypeOf<MinigameService>(), &TypeOf<WorldService>()}},
      {"PNL_NoCurrency", UIPanelIds::NoCurrency, {&TypeOf<StoreService>()}},
  };
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.key);
    Testing::OnlineGame game;
    game.panels = {screen.key};
    game.Start(screen.services);
    // The world needs an area before a screen built on it can open; the other screens have no
    // world to set up.
    if (std::ranges::count(screen.services, &TypeOf<WorldService>()))
      game.Await(Nimbrel::GameFramework::Service::Get<WorldService>()->SetupWorldArea(0, true));
    UIPanel::PanelService().GetPanel(screen.id)->ShowPopup();
    game.RunFor(1);
    EXPECT_TRUE(UIPanel::PanelService().PanelIsActive(screen.id));
  }
}

} // namespace
