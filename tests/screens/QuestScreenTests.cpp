/*
 * Follows daily quests from the event that finishes one to the claim on its card, with a simulated
 * host keeping the records. The fixture fixes which quests are drawn, since the host would
 * otherwise choose by lot. Several tests alter or lose the host's answers, because completion and
 * payment count when the host confirms them and not when the client assumes them. The remaining
 * tests cover how the cards look and a day without quests.
 */
#include "engine/canvas/Image.h"
#include "engine/content/Assets.h"
#include "engine/render/Sprite.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "events/QuestEvents.h"
#include "framework/services/Service.h"
#include "player/DailyQuestsService.h"
#include "support/ScreenTest.h"

using namespace Engine;
using namespace Kivo4;
using namespace Testing;
using Nimbrel::Events::EventManager;
using testing::ElementsAre;

namespace {

struct Quests : ScreenTest {
  /// The host draws three of the title's four kinds by lot. These are the first three.
  Quests() : ScreenTest("PNL_DailyQuests") {
    host->EditQuests([](const Host::Player& player, auto& set) {
      std::copy_n(player.context.title.economy.quests.begin(), 3, set.DailyQuests.begin());
    });
    // The set was changed on the host, so the client's record has to be fetched again before a
    // test uses it.
    Await(ServerService::User()->FetchFastUserDataAsync());
  }

  // Reports a quest the way gameplay does, through an event sent in the user's name, and then lets
  // half a second pass for the host's answer.
  void Report(EDailyQuestID quest) {
    EventManager::Fire(&*ServerService::User(), Events::QuestAdventureWithBeanCompletedEvent{quest});
    RunFor(0.5);
  }
  void Close() {
    Back();
    WaitUntilGone("PNL_DailyQuests");
  }
};

TEST(QuestScreen, AFinishedQuestPaysOnceWhileTheTimerRunsAndANewSetComesAfterADay) {
  Quests game;
  int completions = 0;
  EventManager::Listen<Analytics::AnalyticsDailyQuestCompletedEvent>(Action([&] { ++completions; }));
  for (const auto quest : {EDailyQuestID::AdventureIn, EDailyQuestID::AdventureIn, EDailyQuestID::CompleteAllQuests,
                           EDailyQuestID::PlaceItemIn})
    game.Report(quest);
  // Four reports make two completions: the repeated adventure does not count again, and
  // CompleteAllQuests cannot be finished by reporting it.
  EXPECT_EQ(completions, 2);

  const int coins = game.host->Coins();
  game.Open("DailyQuests");
  const std::string timeLeft = game.TextOf("TimeLeft");
  EXPECT_THAT(timeLeft, testing::StartsWith("New Quests in 23 H, 59 M, 5"));
  EXPECT_EQ(game.FindAll("Claim").size(), 2u);
  game.Tap("Cloned-AdventureIn/Claim");
  // Slightly more than a second, so that the countdown is sure to have moved on.
  game.RunFor(1.1);
  game.SaveScreenshot("quests");
  // Compares the texts alphabetically. This works because hours and minutes stay the same and the
  // seconds keep two digits, as with 58 after 59.
  EXPECT_LT(game.TextOf("TimeLeft"), timeLeft);
  EXPECT_EQ(ServerService::User()->Currency().Coins(), coins + 50);

  game.Close();
  game.Open("DailyQuests");
  EXPECT_EQ(game.FindAll("Task").size(), 4u);
  EXPECT_TRUE(game.TryFind("Cloned-AdventureIn/Done"));
  EXPECT_FALSE(game.TryFind("Cloned-AdventureIn/Claim"));
  const auto quests = Nimbrel::GameFramework::Service::Get<DailyQuestsService>();
  // Calls the service directly, past the card that no longer offers a claim. The claim must fail
  // and add no second popup.
  EXPECT_FALSE(game.Await(quests->ClaimQuestReward(EDailyQuestID::AdventureIn, {EReward::Coins, 50})));
  EXPECT_THAT(game.rewardsShown, ElementsAre("Daily Quest Completed!"));

  // One minute short of a day the claimed quest must survive a relaunch. The further 60 seconds
  // complete the day, and the relaunch then brings a fresh set.
  game.Clock().Advance(24 * 3600 - 60);
  game.Relaunch();
  game.Open("DailyQuests");
  EXPECT_TRUE(game.TryFind("Done"));
  game.Clock().Advance(60);
  game.Relaunch();
  game.Open("DailyQuests");
  EXPECT_FALSE(game.TryFind("Done") || game.TryFind("Claim"));
}

TEST(QuestScreen, OnlyWhatTheHostCallsCompletedOrPaidIsReportedSo) {
  Quests game;
  int completions = 0, claims = 0;
  EventManager::Listen<Analytics::AnalyticsDailyQuestCompletedEvent>(Action([&] { ++completions; }));
  EventManager::Listen<Events::DailyQuestRewardClaimedEvent>(Action([&] { ++claims; }));
  // The host handles both calls as usual, but its answers are changed to say no. The client must
  // believe the answer, and so fire no event and show no reward.
  game.EditAnswers("CompleteDailyQuest", [](Json& data) { data["FunctionResult"]["QuestCompleted"] = false; });
  game.EditAnswers("ClaimDailyQuestReward", [](Json& data) { data["FunctionResult"]["RewardClaimed"] = false; });
  const auto quests = Nimbrel::GameFramework::Service::Get<DailyQuestsService>();

  EXPECT_FALSE(game.Await(quests->TryCompleteDailyQuest(EDailyQuestID::AdventureIn)));
  EXPECT_FALSE(game.Await(quests->ClaimQuestReward(EDailyQuestID::AdventureIn, {EReward::Coins, 50})));
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(claims, 0);
  EXPECT_THAT(game.rewardsShown, ElementsAre());
}

TEST(QuestScreen, AClaimThatTheHostRefusesLeavesTheCardClaimableAndSaysSo) {
  Quests game;
  // Finished on this device only, so the host refuses to pay for it.
  UserDailyQuestData& record = *ServerService::User()->DailyQuestData();
  // Quests and their completion marks are separate lists that share an index, so the quest's
  // position gives the mark to set.
  const auto slot = std::ranges::find(record.DailyQuests, EDailyQuestID::AdventureIn, &DailyQuestsSettings::QuestId);
  ASSERT_NE(slot, record.DailyQuests.end());
  record.DailyQuestsCompelted.at(slot - record.DailyQuests.begin()) = true;
  game.Open("DailyQuests");
  game.Tap("Cloned-AdventureIn/Claim");
  game.WaitForText("That reward could not be claimed");
  game.Tap("Error/OK");
  EXPECT_FALSE(game.TryFind("Cloned-AdventureIn/Done"));

  // Now the quest is finished on the host as well. The second tap works on the same open screen,
  // which shows that the refusal left the card claimable.
  game.Report(EDailyQuestID::AdventureIn);
  game.Tap("Cloned-AdventureIn/Claim");
  game.WaitFor("Cloned-AdventureIn/Done");
  EXPECT_FALSE(game.Sees("That reward could not be claimed"));

  // The host pays, but its answer is lost on the way: the records reloaded after the claim say it was paid.
  game.Close();
  game.Report(EDailyQuestID::PlaceItemIn);
  game.Refuse("ClaimDailyQuestReward");
  game.Open("DailyQuests");
  game.Tap("Cloned-PlaceItemIn/Claim");
  game.WaitFor("Cloned-PlaceItemIn/Done");
  // Leaves time for a late error message, which would otherwise appear after the check.
  game.RunFor(1);
  EXPECT_FALSE(game.Sees("That reward could not be claimed"));
}

TEST(QuestScreen, PicturesAndNamesFollowTheEnvironmentInEitherSpelling) {
  Quests game;
  // Each row has the environment names for the adventure and the build quest, then the picture
  // endings and the name expected. The names come with or without spaces or with a prefix in
  // front, as in "E_SandyDunes", and empty ones stand for Grassy Forest.
  const struct {
    const char *adventure, *build, *adventurePicture, *buildPicture, *buildName;
  } cases[] = {{"Icecap Mountain", "Icecap Mountain", "IcecapMountain", "IcecapMountain", "Icecap Mountain"},
               {"Sandy Dunes", "E_SandyDunes", "SandyDunes", "SandyDunes", "Sandy Dunes"},
               {"Blunkworld", "Blunk World", "Blunkworld", "Grassy Forest", "Blunkworld"},
               {"", "", "GrassyForest", "Grassy Forest", "Grassy Forest"}};
  // Builds the picture's name from quest and ending, so AdventureIn with SandyDunes is compared
  // with Img_AdventureInSandyDunes.
  const auto shows = [&](const std::string& quest, const std::string& suffix) {
    return game.Get<Image>("Cloned-" + quest + "/Picture")->GetSprite() ==
           Assets::Load<Sprite>("Img_" + quest + suffix);
  };
  for (const auto& [adventure, build, adventurePicture, buildPicture, buildName] : cases) {
    // The names are set before the screen opens and the screen is closed after each row, so that
    // every row is drawn from its own values.
    ServerService::User()->DailyQuestData()->SpecificEnvironmentAdventureRequired = adventure;
    ServerService::User()->DailyQuestData()->SpecificEnvironmentBuildRequired = build;
    game.Open("DailyQuests");
    EXPECT_TRUE(shows("AdventureIn", adventurePicture)) << adventure;
    EXPECT_TRUE(shows("PlaceItemIn", buildPicture)) << build;
    EXPECT_EQ(game.TextOf("Cloned-PlaceItemIn/Subject"), buildName);
    game.Close();
  }
}

TEST(QuestScreen, ADayWithoutQuestsSaysSo) {
  ScreenTest game("PNL_DailyQuests");
  // Empties the set on the host and then fetches it, so the screen meets an empty list as it would
  // in play and must show a message instead of cards.
  game.host->EditQuests([](const Host::Player&, auto& set) { set.DailyQuests.clear(); });
  game.Await(ServerService::User()->FetchFastUserDataAsync());
  game.Open("DailyQuests");
  EXPECT_TRUE(game.Sees("No quests today"));
}

} // namespace
