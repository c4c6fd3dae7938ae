/*
 * Saves character names through the social service and compares the returned text with the display
 * name in the user's record. Accepted names may gain a number, while rejected ones must not reach
 * the host.
 */
#include "framework/services/Service.h"
#include "player/SocialService.h"
#include "support/OnlineGame.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Kivo4;
using Nimbrel::GameFramework::Service;

namespace {

TEST(SocialService, ANameGetsANumberUnlessItEndsInOneAndARudeOneIsNeverSent) {
  Testing::OnlineGame game;
  game.host->PrepareNextAccount({.name = "Alice#111"});
  game.Start({&TypeOf<SocialService>()});
  const auto social = Service::Get<SocialService>();

  // "Bobby#12a" and "Bobby1234" do not count as numbered and get a number appended, while
  // "Bob#-12" is kept as it is.
  const std::pair<const char*, bool> cases[] = {{"Bob", true},       {"Bobby", true},      {"Bobby#12a", true},
                                                {"Bobby1234", true}, {"Bobby#123", false}, {"Bob#-12", false}};
  for (const auto& [name, numbered] : cases) {
    const auto [accepted, text] = game.Await(social->TrySaveCharacterName(name));
    EXPECT_TRUE(accepted) << name;
    if (numbered)
      EXPECT_THAT(text, testing::MatchesRegex(std::string(name) + "#[1-9][0-9][0-9]"));
    else
      EXPECT_EQ(text, name);
    EXPECT_EQ(ServerService::User()->DisplayName(), text);
  }

  // Counted before the rejected names, so that an unchanged count afterwards proves that none was
  // sent.
  const auto sent = std::ranges::count(game.host->calls, "UpdateUserTitleDisplayName");
  // Besides rude words, one of them spelt with a digit, the list has an invisible space, a mark
  // that reverses text direction and a line break.
  for (const char* rude : {"Sh1tface", "big ass", "Robo\u200BRunner", "Robo \u202ERunner", "Two\nlines"}) {
    const auto [accepted, text] = game.Await(social->TrySaveCharacterName(rude));
    EXPECT_FALSE(accepted) << rude;
    EXPECT_EQ(text, "That name is not allowed. Please try another.");
  }
  EXPECT_EQ(std::ranges::count(game.host->calls, "UpdateUserTitleDisplayName"), sent);
  EXPECT_EQ(ServerService::User()->DisplayName(), "Bob#-12");
}

} // namespace
