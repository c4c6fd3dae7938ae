#include "app/GameLaunch.h"
#include "backend/ServerService.h"
#include "engine/net/CurlTransport.h"
#include "framework/services/Service.h"
#include "minigames/round/MinigameController.h"
#include "minigames/session/MinigameService.h"
#include "sdk/consent/Consent.h"
#include "support/Driver.h"
#include "support/HostProcess.h"

#include <gtest/gtest.h>
#include <thread>

using namespace Engine;
using namespace Kivo4;

namespace {

/// The real network, whose answers each frame waits for: the host takes real time, which the driver's clock does not.
class WaitingTransport : public HttpTransport {
public:
  void Send(HttpRequest request, Reply reply) override {
    ++unanswered;
    network.Send(std::move(request), [this, reply = std::move(reply)](HttpResponse response) {
      --unanswered;
      reply(std::move(response));
    });
  }
  void Poll() override {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (network.Poll(); unanswered > 0 && std::chrono::steady_clock::now() < deadline; network.Poll())
      std::this_thread::sleep_for(std::chrono::microseconds(200));
  }

private:
  CurlTransport network;
  int unanswered = 0;
};

/// Devices that take turns in this process, each with a data folder of its own, all playing on one `kivo4-host` as
/// `kivo4 --server URL --title-id ID` does.
class Devices : public Testing::Driver {
public:
  Devices() : Devices(std::make_shared<std::string>()) {}

  /// Closes the game that is running and starts the owner's in the hub, past the tutorial.
  void PickUp(const std::string& name) {
    *owner = name;
    CreatedFolder(DataFolder() / name);
    Restart();
    StartGame();
    WaitFor("PNL_MainMenu/Start");
    WaitUntilGone("Splash");
    if (ServerService::User()->SecondaryData()->NextFTUEStep != 99) {
      ServerService::User()->SecondaryData()->NextFTUEStep = 99;
      Await(ServerService::User()->SaveSecondaryDataAsync("Played the tutorial"));
      Restart();
      StartGame();
    }
    Tap(WaitFor("PNL_MainMenu/Start"));
    WaitFor("Main/Play");
  }

  /// Opens the social screen, taking a name first if need be, and gives the name.
  std::string OpenSocial(const std::string& wanted) {
    Tap("Main/Friends");
    WaitFor("PNL_Social");
    RunFor(1);
    if (TryFind("NameField")) {
      Tap("NameField");
      Type(wanted);
      Tap("UserProfileCard/Save");
      WaitUntilGone("UserProfileCard");
    }
    WaitUntil([&] { return TextOf("UserName").starts_with(wanted + "#"); }, "the name");
    return TextOf("UserName");
  }

  /// Plays the session that has begun, deciding each round so, and stays on its result.
  void Play(const std::vector<EMinigameOutcome>& outcomes) {
    auto& session = *Nimbrel::GameFramework::Service::Get<MinigameService>();
    for (const EMinigameOutcome outcome : outcomes) {
      WaitUntil([this] { return DeclinedAdvert() || TryFind("PNL_Minigame/Intro"); }, "the next round");
      TapAt({20, 480});
      WaitFor("PNL_Minigame/Pause");
      const int played = session.SessionMinigamesPlayed();
      MinigameController::Instance()->TriggerMinigameOutcome(outcome, 0).Detach();
      WaitUntil([&] { return session.SessionMinigamesPlayed() > played; }, "the round's result");
    }
    WaitUntil([this] { return DeclinedAdvert() || CanTap("SessionResult/Claim"); }, "the session's result");
    score = session.SessionAccruedScore();
    coinsEarned = session.SessionCoinsEarned();
  }
  void LeaveSession() {
    Tap("SessionResult/Claim");
    WaitUntil([this] { return DeclinedAdvert() || CanTap("Main/Play"); }, "the hub");
  }

  int Coins() const { return ServerService::User()->Currency().Coins(); }
  int Gems() const { return ServerService::User()->Currency().Gems(); }

  /// Of the latest session.
  int score = 0, coinsEarned = 0;

private:
  /// Whose data folder the next start uses; none before the first.
  using Owner = std::shared_ptr<std::string>;

  explicit Devices(const Owner& owner)
      : Driver({.configure =
                    [this, owner](ApplicationSettings& settings) {
                      if (owner->empty())
                        return;
                      settings.dataFolder = DataFolder() / *owner;
                      settings.Options<Sdk::Consent::ConsentOptions>().answer = true;
                      settings.Options<LaunchOptions>() = {.server = host->url, .titleId = "F00D"};
                      settings.Provide<HttpTransport>(std::make_shared<WaitingTransport>());
                      static_cast<void>(WireGame(settings)); // The host is named: none is started.
                    }}),
        owner(owner), host(std::make_unique<Testing::HostProcess>(CreatedFolder(DataFolder() / "host"),
                                                                  std::vector<std::string>{"--title-id", "F00D"})) {}

  static std::filesystem::path CreatedFolder(std::filesystem::path folder) {
    std::filesystem::create_directories(folder);
    return folder;
  }

  bool DeclinedAdvert() {
    if (CanTap("SimulatedInterstitial/Decline"))
      Tap("SimulatedInterstitial/Decline");
    return false;
  }

  const Owner owner;
  const std::unique_ptr<Testing::HostProcess> host;
};

TEST(FriendsOnOneHostJourney, TwoPlayersBecomeFriendsAndEachSeesTheSameOutcomeOfAChallengePaidOnce) {
  Devices devices;
  devices.PickUp("alice");
  const std::string alice = devices.OpenSocial("Alice");
  EXPECT_TRUE(alice.starts_with("Alice#")) << alice;

  devices.PickUp("bob");
  const std::string bob = devices.OpenSocial("Bob");
  devices.Tap("ToAddFriend");
  devices.Tap("SearchField");
  devices.Type(alice);
  devices.Tap("Search");
  devices.WaitForText("Send Invite");
  devices.Tap("Search");
  devices.WaitFor("RequestsTab/Cloned-" + alice);

  devices.PickUp("alice");
  devices.OpenSocial("Alice");
  EXPECT_EQ(devices.TextOf("RequestsBadge"), "1");
  devices.Tap("ToRequests");
  devices.Tap("Cloned-" + bob + "/Accept");
  devices.WaitFor("FriendsTab/Cloned-" + bob);
  devices.Tap("FriendsTab/Cloned-" + bob);
  devices.Tap("FriendProfileCard/Challenge");
  devices.Play({EMinigameOutcome::Win, EMinigameOutcome::Lose, EMinigameOutcome::Lose, EMinigameOutcome::Lose});
  const int attack = devices.score;
  ASSERT_GT(attack, 1);
  devices.LeaveSession();

  devices.PickUp("bob");
  const int bobsCoins = devices.Coins();
  devices.OpenSocial("Bob");
  devices.Tap("OneVsOneTab/Cloned-" + alice + "/Respond");
  devices.Play({EMinigameOutcome::Lose, EMinigameOutcome::Lose, EMinigameOutcome::Lose});
  devices.WaitForText("One Vs One Lost");
  const int defence = devices.score;
  EXPECT_LT(defence, attack);
  devices.Tap("PNL_Popup_PurchaseSuccessful/Close");
  devices.LeaveSession();
  EXPECT_EQ(devices.Coins(), bobsCoins + devices.coinsEarned + 25);

  devices.PickUp("alice");
  const int alicesCoins = devices.Coins(), alicesGems = devices.Gems();
  devices.OpenSocial("Alice");
  const std::string row = "OneVsOneTab/Cloned-" + bob;
  EXPECT_EQ(devices.VisibleTexts(row),
            (std::vector<std::string>{bob, "You won", fmt::format("{}/{}", attack, defence), "Claim"}));
  devices.SaveScreenshot("challenge-over-http");
  const Vec2 claim = devices.CenterOf(row + "/Claim");
  devices.TapAt(claim);
  devices.TapAt(claim);
  devices.WaitUntilGone(row + "/Claim");
  devices.RunFor(1);
  EXPECT_EQ(devices.Coins(), alicesCoins + 100);
  EXPECT_EQ(devices.Gems(), alicesGems + 5);

  for (const auto& [player, opponent] : {std::pair<std::string, std::string>{"bob", alice}, {"alice", bob}}) {
    SCOPED_TRACE(player);
    devices.PickUp(player);
    const int coins = devices.Coins();
    devices.OpenSocial(player == "bob" ? "Bob" : "Alice");
    EXPECT_FALSE(devices.TryFind("OneVsOneTab/Cloned-" + opponent));
    devices.RunFor(1);
    EXPECT_EQ(devices.Coins(), coins);
  }
  EXPECT_EQ(devices.Coins(), alicesCoins + 100);
}

} // namespace
