/*
 * Moves the game's clock over a day and then to a full week, and checks what starts anew and what
 * stays. Days sets up a player with known quests and an event score on the host, and offers
 * helpers that begin and end in the hub or on one panel. A new day is met by moving the clock and
 * then restarting, so the game reads its calendar data afresh at the start.
 */
#include "host/rules/Events.h"
#include "support/Game.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Kivo4;
using testing::StartsWith;

namespace {

constexpr double Day = 24 * 3600;

class Days : public Testing::Game {
public:
  Days() {
    host->PrepareNextAccount({.coins = 500, .gems = 0, .name = "Alice#111"});
    StartInHub();
    // Today's quests are the title's first three, among them one for building here.
    host->EditQuests([](const Host::Player& player, auto& set) {
      // Overwrites the first three quests in place, so the day's set must already hold at least
      // three.
      std::copy_n(player.context.title.economy.quests.begin(), 3, set.DailyQuests.begin());
    });
    host->WithPlayer([](const Host::Player& player) { Host::AddEventScore(player, 900); });
    // Zero days leave the clock alone and only restart the game, so that it loads the quests and
    // the score just changed on the host.
    ReturnTomorrow(0);
  }

  void ReturnTomorrow(double days = 1) {
    Clock().Advance(days * Day);
    Restart();
    StartInHub();
  }

  void Open(const std::string& button, const std::string& panel) {
    Tap("Main/" + button);
    WaitFor(panel);
    RunFor(1);
  }
  void Close(const std::string& panel) {
    Back();
    WaitUntilGone(panel);
  }

  // The count is the number expected after the claim. The store must be open already, and the wait
  // at the end lets the next claim follow at once.
  void ClaimGift(int count) {
    Tap("DailyGiftCard/Claim");
    Tap(WaitFor("SimulatedRewardedAdvert/Accept"));
    Tap("PNL_Popup_PurchaseSuccessful/Claim");
    WaitForText(fmt::format("{}/3", count));
    // Rewarded adverts are a minute apart.
    RunFor(61);
  }

  // Opens and closes the panel itself, so it has to be called from the hub and returns there.
  std::pair<std::string, std::string> Event() {
    Open("Events", "PNL_Events");
    std::pair seen{TextOf("EventName"), TextOf("EventScore")};
    Close("PNL_Events");
    return seen;
  }
};

TEST(CalendarJourney, ADayRenewsTheQuestsAndTheGiftAndAWeekBringsTheNextEventFromZero) {
  Days game;
  game.Open("Build", "PNL_AreaBuild");
  game.Tap("HayBales/Buy");
  game.WaitUntil([&] { return game.host->Coins() == 400; }, "the purchase");
  game.RunFor(1);
  game.Close("PNL_AreaBuild");
  game.Open("Quests", "PNL_DailyQuests");
  // The position is kept so that the second tap lands on the same spot even when the button has
  // changed after the first. A search by name could miss it.
  const Vec2 claim = game.CenterOf("Cloned-PlaceItemIn/Claim");
  game.TapAt(claim);
  game.TapAt(claim);
  game.WaitFor("Cloned-PlaceItemIn/Done");
  game.Tap(game.WaitFor("PNL_Popup_PurchaseSuccessful/Claim"));
  game.RunFor(1);
  // 500 - 100 for the hay bales + 75 for the quest = 475. Had the double tap been paid twice, it
  // would be 550.
  EXPECT_EQ(game.host->Coins(), 475);
  game.Close("PNL_DailyQuests");

  game.Open("Store", "PNL_Store");
  for (int gift = 1; gift <= 3; ++gift)
    game.ClaimGift(gift);
  game.RunFor(1);
  EXPECT_FALSE(game.CanTap("DailyGiftCard/Claim"));
  game.Close("PNL_Store");
  const auto [event, score] = game.Event();
  EXPECT_THAT(score, StartsWith("900 / "));

  game.ReturnTomorrow();
  EXPECT_EQ(game.TextOf("CoinCounter"), "475");
  game.Open("Quests", "PNL_DailyQuests");
  EXPECT_THAT(game.TextOf("TimeLeft"), StartsWith("New Quests in 23 H"));
  EXPECT_FALSE(game.TryFind("Done") || game.TryFind("Claim"));
  game.Close("PNL_DailyQuests");
  game.Open("Store", "PNL_Store");
  game.ClaimGift(1);
  // Three gifts yesterday and one today, at 5 gems each, make 20.
  EXPECT_EQ(game.host->Gems(), 20);
  game.Close("PNL_Store");
  EXPECT_EQ(game.Event(), std::pair(event, score));

  // Six more days after the first make seven. The event kept its name and its score of 900 over
  // one day, and both must change after the week.
  game.ReturnTomorrow(6);
  const auto [nextEvent, nextScore] = game.Event();
  EXPECT_NE(nextEvent, event);
  EXPECT_THAT(nextScore, StartsWith("0 / "));
}

} // namespace
