// CI runs a short sample of each of these; "./run soak" sets KIVO4_SOAK and runs them in full.
#include "app/GameLaunch.h"
#include "backend/ServerService.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Application.h"
#include "engine/tasks/Time.h"
#include "support/Game.h"

#include <gtest/gtest.h>

#include <random>

using namespace Engine;
using namespace Kivo4;
using Testing::Game;

namespace {

bool InFull() {
  return std::getenv("KIVO4_SOAK") != nullptr;
}

/// Does what a lost player would: takes whatever way out is in sight, and presses the back key when there is none.
void FindTheWayToTheHub(Game& game) {
  static constexpr const char* waysOut[] = {"Retry",   "OK",   "Decline", "Close",    "Claim", "Cancel", "Welcome",
                                            "Onwards", "Back", "Quit",    "Continue", "Pause", "Start"};
  for (int attempt = 0; attempt < 300; ++attempt) {
    if (game.CanTap("PNL_HubWorld/Play"))
      return;
    const auto way = std::ranges::find_if(waysOut, [&](const char* name) { return game.CanTap(name); });
    if (way != std::end(waysOut)) {
      // A way out can go while the tap waits for it to hold still, as Pause does when the round ends meanwhile: then
      // the player looks again for what is there now.
      try {
        game.Tap(*way);
      } catch (const Testing::DriverFailure&) {
      }
    } else if (attempt % 4 == 3) {
      game.Back();
    }
    game.RunFor(0.5);
  }
  game.Fail("no visible button leads back to the hub");
}

void PlayAtRandom(Game& game, std::mt19937& random, int frames) {
  const auto below = [&](int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); };
  const auto anywhere = [&] { return Screen::Size() * Vec2(below(1000), below(1000)) / 1000.f; };
  for (const auto end = Time::FrameCount() + frames; Time::FrameCount() < end;) {
    if (const auto quit = game.TryFind("PNL_Settings/Quit"))
      quit->SetActive(false);
    const Vec2 point = anywhere();
    switch (below(40)) {
    case 0: game.Resize(std::array{Vec2(540, 960), Vec2(360, 840), Vec2(800, 600)}[below(3)]); break;
    case 1:
      App().SetFocused(false);
      game.RunFrames(3);
      App().SetFocused(true);
      break;
    case 2: game.Back(); break;
    case 3:
    case 4: game.Drag(point, anywhere()); break;
    case 5:
    case 6: game.TapAt(point); [[fallthrough]];
    default: game.TapAt(point);
    }
    game.RunFrames(below(6));
  }
}

class RandomPlay : public testing::TestWithParam<int> {};

TEST_P(RandomPlay, BreaksNothingAndLeavesAWayBack) {
  const auto seed = static_cast<unsigned>(GetParam());
  SCOPED_TRACE(fmt::format("seed {}", seed));
  Game game({.seed = seed});
  game.host->PrepareNextAccount({.coins = 3000, .gems = 100});
  game.AllowErrors("UserCancelled");
  game.StartInHub();
  std::mt19937 random(seed);
  PlayAtRandom(game, random, InFull() ? 50'000 : 2'000);
  game.Resize({540, 960});
  FindTheWayToTheHub(game);
}

INSTANTIATE_TEST_SUITE_P(Soak, RandomPlay, testing::Range(1, InFull() ? 21 : 3), testing::PrintToStringParamName());

enum class Mishap { Unreachable, AnswerLost, Garbage };

class FailingNetwork : public testing::TestWithParam<Mishap> {};

/// Taps it once it can be tapped, within a few seconds. False when it never could.
bool TapWhenThere(Game& game, std::string_view path) {
  for (int wait = 0; wait < 30; ++wait, game.RunFor(0.1)) {
    if (game.CanTap(path)) {
      game.Tap(path);
      return true;
    }
  }
  return false;
}

constexpr int Gems = 100, BeanPrice = 60, PackGems = 50;

/// What a journey got done.
struct Steps {
  bool played = false, built = false, bean = false, paid = false, claimed = false;
};

/// From the hub, each as far as the network lets it: plays a round, builds an item, buys a bean with gems and a pack
/// with money, and claims the quest that the building did.
Steps PlayBuildAndBuy(Game& game) {
  Steps steps;
  if (TapWhenThere(game, "Main/Play")) {
    for (int wait = 0; wait < 50 && !game.TryFind("PNL_Minigame/Intro"); ++wait)
      game.RunFor(0.1);
    steps.played = game.TryFind("PNL_Minigame/Intro") != nullptr;
    game.TapAt({20, 480}); // Skips the intro.
    game.RunFor(2);
  }
  FindTheWayToTheHub(game);
  steps.built = TapWhenThere(game, "Main/Build") && TapWhenThere(game, "PNL_AreaBuild/Buy");
  game.RunFor(3);
  FindTheWayToTheHub(game);
  steps.bean = TapWhenThere(game, "Main/Beans") && TapWhenThere(game, "PNL_Collectibles/Rows/Zindle") &&
               TapWhenThere(game, "ByGems");
  game.RunFor(3);
  FindTheWayToTheHub(game);
  steps.paid = TapWhenThere(game, "Main/Store") && TapWhenThere(game, "Cloned-kivo4_gem_pack_small/Buy") &&
               TapWhenThere(game, "SimulatedPurchase/Accept");
  game.RunFor(3);
  FindTheWayToTheHub(game);
  steps.claimed = TapWhenThere(game, "Main/Quests") && TapWhenThere(game, "PNL_DailyQuests/Claim");
  game.RunFor(3);
  FindTheWayToTheHub(game);
  return steps;
}

/// Plays while request number `victim` fails. False when there were not so many requests.
bool PlayThroughMishap(Mishap mishap, int victim) {
  SCOPED_TRACE(fmt::format("request {}", victim));
  Game game;
  game.AllowErrors("");
  game.host->PrepareNextAccount({.coins = 1000, .gems = Gems});
  int requests = 0;
  game.host->intercept = [&](const std::string& name, const HttpRequest& request) -> std::optional<HttpResponse> {
    // A login that the test host does not see would leave the account unprepared.
    if (name.starts_with("Login") || requests++ != victim)
      return {};
    if (mishap != Mishap::Unreachable)
      game.host->Host().Handle(request);
    return mishap == Mishap::Garbage ? HttpResponse{.status = 200, .body = "\x01{]garbage"}
                                     : HttpResponse{.connectionError = "Cannot connect to destination host"};
  };
  StartGame();
  game.WaitUntil([&] { return game.CanTap("PNL_MainMenu/Start") || game.CanTap("Retry") || game.CanTap("OK"); });
  // A start that fails tells the player so, and ends there.
  Steps steps;
  if (game.CanTap("PNL_MainMenu/Start")) {
    FindTheWayToTheHub(game);
    steps = PlayBuildAndBuy(game);
  }
  const bool struck = requests > victim;
  if (!struck) {
    EXPECT_TRUE(steps.played && steps.built && steps.bean && steps.paid && steps.claimed) << fmt::format(
        "Without a mishap the journey does all it should: played {}, built {}, bean {}, paid {}, claimed {}",
        steps.played, steps.built, steps.bean, steps.paid, steps.claimed);
  }

  game.host->intercept = {};
  game.Restart();
  game.StartInHub();
  game.RunFor(3);
  const bool built = game.host->Coins() < 1000;
  EXPECT_EQ(game.TextOf("Build/Percent"), built ? "20 % " : "0 % ");
  EXPECT_EQ(ServerService::User()->Currency().Coins(), game.host->Coins());
  // A pack that was paid for is granted by now, and only once; gems that were spent bought the bean.
  const bool bean = game.host->Owns("Zindle");
  EXPECT_EQ(game.host->Gems(), Gems - (bean ? BeanPrice : 0) + (steps.paid ? PackGems : 0));
  EXPECT_EQ(ServerService::User()->Currency().Gems(), game.host->Gems());
  return struck;
}

TEST_P(FailingNetwork, LeavesNobodyStuckAndLosesNothingPaidFor) {
  const int stride = InFull() ? 1 : 7;
  for (int victim = InFull() ? 0 : static_cast<int>(GetParam()); PlayThroughMishap(GetParam(), victim);)
    victim += stride;
}

INSTANTIATE_TEST_SUITE_P(Soak, FailingNetwork,
                         testing::Values(Mishap::Unreachable, Mishap::AnswerLost, Mishap::Garbage));

} // namespace
