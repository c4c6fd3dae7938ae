/*
 * Checks what the game reports about its player, and what it keeps quiet, by reading the record
 * files the simulated services write to the data folder and by counting lines in the log. Consent
 * comes first: an answer set in the options decides whether events may be written, and clearing it
 * makes the form appear. With consent, rounds and daily quests must reach both the engine's and
 * the mobile record. The last test looks for secret keys on the screen and in the log.
 */
#include "app/GameLaunch.h"
#include "backend/ServerService.h"
#include "engine/reflect/Enum.h"
#include "engine/storage/Files.h"
#include "monetisation/ads/AdIntegration.h"
#include "monetisation/ads/AdsOverrides.h"
#include "monetisation/analytics/AnalyticsOverrides.h"
#include "sdk/analytics/EngineAnalyticsService.h"
#include "sdk/consent/Consent.h"
#include "support/Game.h"
#include "support/MinigameRound.h"

#include <gmock/gmock.h>

using namespace Engine;
using Testing::Game;
using testing::HasSubstr;

namespace {

// Gives an empty text when the file cannot be read, so a service that wrote nothing fails the
// comparison in the test and not the reading.
std::string Recorded(const Game& game, const std::string& system) {
  return Files::TryRead(game.DataFolder() / "analytics" / (system + ".jsonl")).value_or("");
}

} // namespace

// After the refusal the game is restarted and made to do things that would normally be reported, a
// purchase and a round, and no record may appear.
TEST(AnalyticsJourney, TheConsentFormComesOnceAndARefusalSilencesEveryService) {
  Game game({.configure = [](ApplicationSettings& settings) {
    settings.Options<Sdk::Consent::ConsentOptions>().answer.reset();
  }});
  game.host->PrepareNextAccount({});
  // The game is started directly because it has to stop at the form, before there is a menu or a
  // hub to wait for.
  Kivo4::StartGame();
  game.WaitFor("SimulatedConsent");
  // Gives the services time to start, so that the counts of 0 below mean something.
  game.RunFor(3);
  game.SaveScreenshot("consent");
  EXPECT_FALSE(game.TryFind("PNL_MainMenu"));
  // Nothing that collects has started behind the form.
  for (const char* start : {"Initialising Qonversion", "MaxSDK initialised", "[Adjust] starting adjust"})
    EXPECT_EQ(game.CountLogged(start), 0) << start;
  game.Tap("SimulatedConsent/Decline");
  game.WaitFor("PNL_MainMenu");
  // A refusal does not keep this service from starting. What it must not do is hand out an id,
  // which is checked at the end.
  EXPECT_EQ(game.CountLogged("[Adjust] starting adjust"), 1);

  // Nothing answers a form after the restart, so reaching the hub shows that the refusal was
  // remembered.
  game.Restart();
  game.StartInHub();
  // A purchase asks the purchase analytics to sync.
  game.Tap("Main/Offers");
  game.Tap("PNL_NoAdsAndOffers/Second/Buy");
  game.Tap("SimulatedPurchase/Accept");
  game.Tap("PNL_Popup_PurchaseSuccessful/Claim");
  game.WaitUntilGone("PNL_Popup_PurchaseSuccessful");
  game.Tap("Main/Play");
  game.WaitFor("PNL_Minigame/Intro");
  game.RunFor(2);
  // Every service's records: the engine's, the mobile and purchase analytics, and the attribution's id.
  EXPECT_THAT(Files::List(game.DataFolder() / "analytics"), testing::IsEmpty());
  EXPECT_EQ(Kivo4::AdIntegration::GetAdjustAdid(), "");
  EXPECT_TRUE(Sdk::Analytics::EngineAnalyticsService::Instance().LimitUserTracking);
}

TEST(AnalyticsJourney, ARoundIsReportedToBothServices) {
  Testing::MinigameRound round("MG_SeedTray", 0);
  round.Outcome();
  round.RunFor(8);
  for (const std::string event : {"minigameStart", "minigameEnd"}) {
    // The two records write the same flag differently: false as a plain value in the engine's, and
    // "False" as a text in the mobile one. The flag must also be the first parameter, since the
    // searched text runs on from the event's name.
    const std::string start = R"({"event":")" + event + R"(","parameters":{"isDeveloper":)";
    EXPECT_THAT(Recorded(round, "engine"), HasSubstr(start + "false"));
    EXPECT_THAT(Recorded(round, "mobile"), HasSubstr(start + R"("False")"));
  }
}

TEST(AnalyticsJourney, TheDaysQuestsAreReportedAtStartUp) {
  Game game({.configure = [](ApplicationSettings& settings) {
    settings.Options<Sdk::Consent::ConsentOptions>().answer = true;
  }});
  game.StartInHub();
  const auto record = Kivo4::ServerService::User()->DailyQuestData();
  // Without quests both lists would be empty and equal, and the comparison would prove nothing.
  ASSERT_FALSE(record->DailyQuests.empty());
  // One event per quest of the day, to both services.
  for (const std::string system : {"engine", "mobile"}) {
    const std::string recorded = Recorded(game, system);
    std::string expected;
    std::string seen;
    for (const auto& quest : record->DailyQuests)
      expected += EnumName(quest.QuestId) + ";";
    // Each search begins one character after the last hit, so the events are gathered in the order
    // they were written. A missing, doubled or misplaced quest therefore changes the joined text.
    for (std::size_t at = recorded.find(R"("event":"missionGenerated")"); at != std::string::npos;
         at = recorded.find(R"("event":"missionGenerated")", at + 1)) {
      // The searched text is 13 characters long, so adding 13 leads to the first character of the
      // id. The id ends before the next quotation mark.
      const std::size_t id = recorded.find(R"("missionID":")", at) + 13;
      seen += recorded.substr(id, recorded.find('"', id) - id) + ";";
    }
    EXPECT_EQ(seen, expected) << system;
  }
}

// Seven taps on the left and right and an eighth touch that is held open the menu. It must stay
// shut after 2.5 seconds of holding and be open after 3.5.
TEST(AnalyticsJourney, TheTouchPatternOpensTheDebugMenuWithItsKeysMasked) {
  Game game;
  game.StartAtTitle();
  for (const char side : std::string_view("LRRLRRL"))
    game.TapAt({side == 'L' ? 50 : 490, 800});
  game.PressAt({490, 800});
  game.RunFor(2.5);
  EXPECT_FALSE(game.Sees("Qonversion Key"));
  game.RunFor(1);
  for (const char* row : {"Adjust Token: ********", "Max Key: ********", "Qonversion Key: ********"})
    EXPECT_TRUE(game.Sees(row)) << row;

  const auto& ads = *Nimbrel::Ads::AdsOverrides::Instance();
  for (const std::string& key :
       {ads.adjustAppToken, ads.maxSdkSettings.androidSdkKey,
        Nimbrel::Analytics::AnalyticsOverrides::Instance()->analyticsSdkKeys.qonversionApiKey}) {
    // A key that is not set could not show whether it is masked, so the test stops here in that
    // case.
    ASSERT_FALSE(key.empty());
    EXPECT_FALSE(game.Sees(key)) << key;
    EXPECT_EQ(game.CountLogged(key), 0) << key;
  }
}
