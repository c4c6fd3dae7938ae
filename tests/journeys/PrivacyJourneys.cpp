/*
 * Runs a developer's session through sign-in, friendship, a gift, a lost challenge, a restart and
 * an area's completion, gathering each identifier and token on the way, then searches the log for
 * them. Tokens are picked from the request headers as they pass, so the interception is set before
 * the start. A second client plays the friend, whose ids come into the player's records and must
 * stay out of the log too.
 */
#include "backend/ServerService.h"
#include "backend/models/functions/SocialFunctions.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Application.h"
#include "engine/storage/Preferences.h"
#include "minigames/round/MinigameController.h"
#include "monetisation/ads/AdIntegration.h"
#include "sdk/attribution/AttributionSession.h"
#include "sdk/playfab/Wire.h"
#include "support/Game.h"
#include "support/HostClient.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Kivo4;
using Testing::Game;

namespace {

constexpr char ThisDevice[] = "a-listed-device";
constexpr char OtherDevice[] = "another-developers-device";

// Lists both devices as developers' and cuts the playlists to one minigame and one life, so that a
// single loss ends the challenge in a known minigame.
Host::Title DeveloperTitleWithOneLife() {
  Host::Title title = Testing::GameTitle();
  title.developerIdentifiers["Identifiers"] = {OtherDevice, ThisDevice};
  for (auto& playlist : title.settings.MinigamesPlaylistSettings) {
    // Each playlist is copied before it is changed, so other holders of the shared object keep
    // theirs.
    playlist = std::make_shared<MGPlaylistSettings>(*playlist);
    playlist->MinigameIds = {"MG_SeedTray"};
    playlist->PlayerLives = 1;
  }
  return title;
}

} // namespace

TEST(PrivacyJourney, ADeveloperDevicesStartAndAChallengeLogNoIdTokenOrTicket) {
  Game game(
      {.configure =
           [](ApplicationSettings& settings) { settings.Options<PlatformOptions>().deviceIdentifier = ThisDevice; }},
      DeveloperTitleWithOneLife(), {.allowDevelopers = true});
  std::set<std::string> secrets;
  game.host->intercept = [&](const std::string&, const HttpRequest& request) -> std::optional<HttpResponse> {
    for (const char* header : {Sdk::PlayFab::SessionTicketHeader, Sdk::PlayFab::EntityTokenHeader})
      if (const auto value = request.headers.Find(header))
        secrets.insert(*value);
    // An empty result means the request is only looked at, and the host still answers it.
    return std::nullopt;
  };
  game.host->PrepareNextAccount(
      {.coins = 1'000'000, .areasCompleted = 3, .name = "Alice#111", .items = {"AdRemoval"}, .developer = true});
  game.AllowErrors("Qonversion is in debug mode");
  game.StartInHub();
  // Shows that the session really is a developer's; an ordinary one would not test the same
  // logging.
  ASSERT_TRUE(game.CanTap("Main/Debug"));

  const Testing::HostClient bob(game.host->Host(), "Bob's device");
  game.host->Prepare(bob.Id(), {.name = "Bob#222"});
  // The request must reach the host before the player accepts it below.
  bob.Run<FriendshipRequest>({.FriendDisplayName = "Alice#111", .RequestType = EFriendTag::Requesting});
  game.Await(ServerService::Execute<FriendshipRequest>(
      {.FriendDisplayName = "Bob#222", .RequestType = EFriendTag::Accepting}));
  // The friend's score ends at 150, which leaves the player a challenge to respond to.
  for (const int score : {-1, 150})
    bob.Run<SetOneVsOneState>({.OpponentPlayfabMasterId = game.host->PlayerId(),
                               .OneVsOneTag = EOneVsOneRoleTag::Kivo4AttackerTag,
                               .AchievedScore = score});
  // A gift puts the friend's id into the player's records.
  game.Await(ServerService::Execute<GiftUser>(
      {.FriendDisplayName = "Bob#222", .GiftType = EReward::Coins, .GiftAmount = 100}));
  const auto friendships = game.host->Stored<UserSecondaryData>().Friendships;
  ASSERT_EQ(friendships.size(), 1u);
  game.Tap("Main/Friends");
  game.Tap("Respond");
  game.WaitFor("PNL_Minigame/Intro");
  game.TapAt({20, 480});
  game.WaitFor("PNL_Minigame/Pause");
  // A result of 0 against 150 loses. The call is detached so that the test can go on running the
  // game while the outcome plays out.
  MinigameController::Instance()->TriggerMinigameOutcome(EMinigameOutcome::Lose, 0).Detach();
  game.WaitForText("One Vs One Lost");
  game.RunFor(2);
  // The next start loads records that now name the friend.
  game.Restart();
  game.StartInHub();
  // Completing an area answers with the records that name the friend.
  game.Tap("Main/Build");
  game.WaitFor("PNL_AreaBuild");
  while (game.TryFind("PNL_AreaBuild")) {
    game.Tap("PNL_AreaBuild/Buy");
    game.RunFor(2.2);
  }
  // The screen closes before the completion is certain to have been sent. The second after this
  // leaves time for the answer to be handled, and logged if it were.
  game.WaitUntil([&] { return std::ranges::count(game.host->calls, "CompleteArea") > 0; }, "the area's completion");
  game.RunFor(1);

  std::vector<std::string> ids = {ThisDevice,
                                  OtherDevice,
                                  game.host->PlayerId(),
                                  bob.Id(),
                                  friendships[0].FriendPlayfabTitleId,
                                  AdIntegration::GetAdjustAdid(),
                                  game.Await(Sdk::Attribution::GetAdid())};
  ids.insert(ids.end(), secrets.begin(), secrets.end());
  // Guards against an interception that caught nothing, with which the search below would pass
  // without testing any token.
  EXPECT_GE(secrets.size(), 2);
  for (const std::string& id : ids) {
    // An empty identifier would make the search meaningless, so the test stops there.
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(game.CountLogged(id), 0) << id;
  }
}
