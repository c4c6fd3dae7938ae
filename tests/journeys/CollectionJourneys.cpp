/*
 * Buys, selects and equips beans in the collection screen, and checks that the screen stays usable
 * when something else covers it or a purchase fails. The fixture is a Game itself, so its tests
 * call the game's steps directly and each begins with a fresh one. Open must come first, as it
 * prepares the account, starts the game and shows the screen. Select then waits for the bean's
 * model, so that later steps do not run ahead of it.
 */
#include "backend/ServerService.h"
#include "engine/canvas/ScrollView.h"
#include "support/Game.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Kivo4;
using ::testing::ElementsAre;

namespace {

class Collection : public ::testing::Test, public Testing::Game {
protected:
  void Open(const Testing::AccountSetup& account) {
    host->PrepareNextAccount(account);
    StartInHub();
    Tap("PNL_HubWorld/Beans");
    WaitFor("Details");
  }

  // The model's name is built from the bean's, so Zindle leads to CH_Zindle_01. A bean without a
  // model would never get past this wait.
  void Select(const std::string& bean) {
    Tap("PNL_Collectibles/Rows/" + bean);
    WaitFor("CH_" + bean + "_01");
  }
};

TEST_F(Collection, AGemBeanCostsItsPriceOnceAndThenWalksTheHub) {
  Open({.gems = 100});
  Select("Zindle");
  EXPECT_FALSE(TryFind("Details/Equip"));
  Tap("ByGems");
  Tap("Details/Equip");
  // 100 - 60 = 40: the price was taken once, and equipping cost nothing.
  EXPECT_EQ(host->Gems(), 40);
  EXPECT_TRUE(TryFind("Zindle/Tick"));

  Tap("PNL_Collectibles/Close");
  WaitFor("Hub/CH_Zindle_01");
  EXPECT_EQ(host->Stored<UserCoreData>().EquippedBean, "Zindle");
}

TEST_F(Collection, ABeanBoughtLowInTheListStaysInSight) {
  Open({.gems = 300});
  // Down to the end of the list, and the last bean for gems there.
  Wheel(CenterOf("PNL_Collectibles/Rows/Kerfloo"), -20);
  RunFor(1);
  Select("Kerfloo");
  // Measured after the bean was selected, so that only the purchase can move the tile between the
  // two readings.
  const Vec2 before = CenterOf("PNL_Collectibles/Rows/Kerfloo");
  const auto list = Find("PNL_Collectibles/Rows")->GetComponentInParent<ScrollView>();
  // A value near 0 is the bottom of the list. At the top, a list that jumped back to its start
  // would not be noticed.
  ASSERT_LT(list->NormalizedPosition().y, 0.2f) << "The list was not scrolled down";
  Tap("ByGems");
  WaitFor("Details/Equip");
  RunFor(0.5);
  EXPECT_NEAR(CenterOf("PNL_Collectibles/Rows/Kerfloo").y, before.y, 2) << "The list has moved";
}

TEST_F(Collection, ARefusedPurchaseChangesNothingAndLeavesTheScreenUsable) {
  Open({.gems = 100});
  // Lowers the balance on the host behind the game's back. The game still believes it has 100 gems
  // and sends the purchase, so it is the host that refuses.
  host->Prepare(host->PlayerId(), {.gems = 10});
  Select("Zindle");
  Tap("ByGems");
  Tap("PNL_Popup_Default/OK");
  WaitUntilGone("PNL_Popup_Default");
  EXPECT_GE(TakeErrors("too few gems"), 1);
  EXPECT_FALSE(TryFind("PNL_Collectibles/BusyOverlay"));
  EXPECT_FALSE(host->Owns("Zindle"));
  EXPECT_EQ(host->Gems(), 10);
}

TEST_F(Collection, TheBeanComesBackAfterTheOfferOfGemsAndAfterTheStore) {
  Open({.gems = 10});
  Select("Zindle");
  Tap("ByGems");
  // The model must be hidden while the offer is open, and come back when it is closed.
  EXPECT_FALSE(TryFind("CH_Zindle_01"));
  Tap("PNL_NoCurrency/Close");
  WaitFor("CH_Zindle_01", 1);

  Select("Wobbington");
  Tap("ByStore");
  Tap("PNL_Store/Close");
  WaitFor("Tibbly/Frame", 1);
}

TEST_F(Collection, TheBackKeyClosesWhatLiesOverItAndThenTheCollection) {
  Open({.gems = 10});
  for (const auto& [bean, button, screen] :
       {std::tuple{"Zindle", "ByGems", "PNL_NoCurrency"}, {"Wobbington", "ByStore", "PNL_Store"}}) {
    Select(bean);
    Tap(button);
    WaitFor(screen);
    RunFor(0.6);
    Back();
    WaitUntilGone(screen);
    RunFor(0.6);
    // The collection's own button answers only if the press closed the screen above it and not the
    // collection too.
    EXPECT_TRUE(CanTap("PNL_Collectibles/Close")) << screen;
  }
  Back();
  WaitUntilGone("PNL_Collectibles");
}

TEST_F(Collection, EveryBeanHasItsTextsAndTheDefaultOnesComeFirst) {
  Open({.items = {"Zindle", "Flimp"}});
  std::vector<std::string> tiles;
  // Hidden children are left out, since they are not tiles the player can see.
  for (const auto& tile : Find("PNL_Collectibles/Rows")->Children())
    if (tile->ActiveSelf())
      tiles.push_back(tile->Name());
  ASSERT_EQ(tiles.size(), 21u);
  // Zindle and Flimp are both owned, yet Flimp is not among the first four, so owning a bean does
  // not by itself bring it to the front.
  EXPECT_THAT(std::span(tiles).first(4), ElementsAre("Tibbly", "Swazzle", "Zindle", "Yoppel"));
  for (const std::string& bean : tiles) {
    Select(bean);
    EXPECT_FALSE(Sees("Not found")) << bean;
  }
}

TEST(CollectionJourney, ABeanWhoseModelIsMissingLeavesTheOthersSelectable) {
  Kivo4::Host::Title title = Testing::GameTitle();
  // A bean with a picture and no model.
  Kivo4::Host::Product bean = *title.FindProduct("Zindle");
  // The rest is copied from a real bean, so the entry is complete except that no model goes with
  // its name.
  bean.ItemId = bean.DisplayName = "Icon_Coin";
  title.catalogue.push_back(bean);
  Testing::Game game({}, title);
  game.AllowErrors("CH_Icon_Coin_01");
  game.host->PrepareNextAccount({.items = {"Icon_Coin"}});
  game.StartInHub();
  game.Tap("PNL_HubWorld/Beans");
  game.WaitFor("Details");
  // Tapped directly, because Select would wait for the model that does not exist. The two seconds
  // let the loading fail before another bean is chosen.
  game.Tap("PNL_Collectibles/Rows/Icon_Coin");
  game.RunFor(2);
  game.Tap("PNL_Collectibles/Rows/Swazzle");
  game.WaitFor("CH_Swazzle_01");
}

} // namespace
