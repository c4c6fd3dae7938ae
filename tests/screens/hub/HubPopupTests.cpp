/*
 * Opens hub popups and checks what a tap, or a second tap, leads to outside the panel: an opened
 * address, a caller's handler, a running session. Each test launches its own game with just the
 * panels it names, so a panel needed on the way has to be listed as well.
 */
#include "backend/platform/AppReviewService.h"
#include "core/constants/UIPanelIds.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Application.h"
#include "screens/hub/popups/PNL_Popup_AppleWarning.h"
#include "support/OnlineGame.h"
#include "support/ScreenTest.h"

using namespace Engine;
using namespace Kivo4;
using namespace Testing;
using Nimbrel::UIPanels::UIPanel;
using testing::ElementsAre;

namespace {

TEST(HubPopups, RatingOpensTheStorePageOnlyTheFirstTime) {
  ScreenTest game("PNL_Popup_RateMe");
  std::vector<std::string> opened;
  App().Get<Platform>().OnAddressOpened += [&](const std::string& address) { opened.push_back(address); };
  game.Open("Popup/Rate");
  game.Tap("PNL_Popup_RateMe/Rate");
  game.Tap("PNL_Popup_RateMe/Rate");
  EXPECT_THAT(opened, ElementsAre("https://store.example/store/apps/details?id=com.nimbrel.kivo4"));
  EXPECT_TRUE(AppReviewService::PromptReviewSeen());
}

TEST(HubPopups, TheAppleWarningAnswersItsCallerOnce) {
  ScreenTest game("PNL_Popup_AppleWarning");
  std::vector<std::string> answers;
  game.Open("Popup/Apple Warning");
  const auto popup = UIPanel::PanelService().GetPanel<PNL_Popup_AppleWarning>("Popup/Apple Warning");
  popup->OnAcceptPressed.Add([&] { answers.push_back("accepted"); });
  popup->OnDeclinePressed.Add([&] { answers.push_back("declined"); });
  // The popup stays up after the first answer, so the later taps still reach its buttons; the
  // handlers must hear only the first.
  for (const char* button : {"Accept", "Decline", "Accept"})
    game.Tap(std::string("PNL_Popup_AppleWarning/") + button);
  EXPECT_THAT(answers, ElementsAre("accepted"));
}

TEST(HubPopups, TheDebugPanelOpensOnItsGeneralTabWithoutTheMinigameService) {
  // Started without naming any services, so the panel has to leave out the minigame tab instead of
  // relying on the service behind it.
  OnlineGame game({}, {.allowDevelopers = true});
  game.panels = {"PNL_Debug"};
  game.host->PrepareNextAccount({.developer = true});
  game.Start();
  UIPanel::PanelService().GetPanel(UIPanelIds::Debug)->ShowPopup();
  game.RunFor(1);
  EXPECT_EQ(game.TextOf("PNL_Debug/GeneralTab/IsDev"), "Is Dev: TRUE");
  EXPECT_FALSE(game.TryFind("PNL_Debug/MinigameTab"));
}

TEST(HubPopups, TheDebugPlaylistButtonLoadsItsChoiceFirstAndStartsNothingWithoutOne) {
  ScreenTest game("PNL_Debug");
  // The panel closes the settings too when a session starts.
  game.panels.push_back("PNL_Settings");
  // The list of panels grew after the launch, so the game is launched again to take in the
  // settings.
  game.Relaunch();
  // The turn without a choice comes first, while no session can be left over from the other.
  for (const bool ticked : {false, true}) {
    game.Open(UIPanelIds::Debug);
    game.Tap("Tabs/MinigameButton");
    // No playlist's minigames are loaded yet.
    if (ticked)
      game.Tap("MinigameTab/Cloned-CampCatastrophe/Switch");
    game.Tap("MinigameTab/PlayPlaylist");
    game.RunFor(1);
    EXPECT_EQ(game.Session().MinigamesSessionRunning(), ticked);
  }
}

TEST(HubPopups, TheBackKeyClosesTheCredits) {
  ScreenTest game("PNL_Credits");
  game.Open("Credits");
  game.Back();
  game.RunFor(1);
  EXPECT_EQ(game.result, "Confirm");
  EXPECT_FALSE(game.TryFind("PNL_Credits"));
}

} // namespace
