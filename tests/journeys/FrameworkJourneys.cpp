#include "app/GameLaunch.h"
#include "engine/canvas/Slider.h"
#include "engine/content/Assets.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Application.h"
#include "engine/storage/Files.h"
#include "framework/GameFSM.h"
#include "framework/GameSettings.h"
#include "framework/fsm/StateMachine.h"
#include "support/Game.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using namespace Engine;
using namespace Kivo4;
using namespace Nimbrel::GameFramework;
using Testing::Game;

namespace {

/// Changes to these count until the next `Restart`.
std::shared_ptr<GameSettings> ShippedSettings() {
  return Assets::Load<GameSettings>("GameSettings");
}

bool IsIn(std::string_view path) {
  return GameFSM::FSMReady() && GameFSM::FSM().CurrentStatePath() == path;
}

TEST(FrameworkJourney, TheLoadingScreenAndTheTraceFollowTheServices) {
  Game game;
  const auto settings = ShippedSettings();
  settings->OutputChromeTraceJsonDump = true;
  StartGame();
  game.WaitFor("PNL_Loading");
  const auto bar = game.Get<Slider>("PNL_Loading/ProgressBar");
  std::vector<float> progress;
  std::set<std::string> messages;
  game.WaitUntil(
      [&] {
        progress.push_back(bar->Value());
        if (game.TryFind("PNL_Loading/Message"))
          messages.insert(game.TextOf("PNL_Loading/Message"));
        return IsIn("MainMenu");
      },
      "the title");
  EXPECT_TRUE(std::ranges::is_sorted(progress));
  EXPECT_GT(progress.back(), progress.front());
  EXPECT_GT(messages.size(), 2u);
  EXPECT_EQ(game.CountLogged("No singleton asset"), 0);

  const Json trace = Json::parse(Files::Read(game.DataFolder() / "chrome-trace.json"));
  const auto essentialsOf = [&](const std::string& service) {
    for (const Json& event : trace["traceEvents"])
      if (event["name"].get<std::string>().starts_with(service + " ("))
        return event;
    game.Fail("The trace lacks " + service);
  };
  const Json server = essentialsOf("ServerService");
  EXPECT_GE(essentialsOf("WorldService")["ts"].get<long>(), server["ts"].get<long>() + server["dur"].get<long>());
}

TEST(FrameworkJourney, TheOverlayNamesEachState) {
  Game game;
  const auto settings = ShippedSettings();
  settings->DrawDebugFSMData = true;
  game.host->PrepareNextAccount({});
  StartGame();
  game.WaitForText("Current State: Loading");
  game.WaitForText("Current State: MainMenu");
  game.WaitUntilGone("Splash");
  game.Tap("PNL_MainMenu/Start");
  game.WaitForText("Current State: HubWorld");
  game.Tap("Main/Play");
  game.WaitForText("Current State: Minigame.Play");
}

TEST(FrameworkJourney, AMissingTemplateOrDependencyIsNamedOnceAndTheGameKeepsLoading) {
  const struct {
    std::string missing;
    std::function<void(GameSettings&)> leaveOut;
  } cases[] = {
      {"WorldService",
       [](GameSettings& settings) {
         std::erase_if(settings.ServicePrefabs, [](const auto& prefab) { return prefab->Name() == "WorldService"; });
       }},
      {"waiting on ServerService",
       [](GameSettings& settings) {
         settings.ExcludeAssemblies.push_back({.Name = App().Types().Find("ServerService")->Module()});
       }},
  };
  for (const auto& [missing, leaveOut] : cases) {
    Game game;
    leaveOut(*ShippedSettings());
    StartGame();
    game.RunFor(5);
    EXPECT_TRUE(IsIn("Loading")) << missing;
    EXPECT_EQ(game.TakeErrors(missing), 1) << missing;
  }
}

class ClosingTheWindow : public testing::TestWithParam<std::string> {};

// The driver fails the test on any error that the way out logs.
TEST_P(ClosingTheWindow, IsClean) {
  const std::string& state = GetParam();
  Game game;
  game.host->PrepareNextAccount({});
  if (state == "Loading") {
    StartGame();
    game.WaitFor("PNL_Loading");
  } else if (state == "MainMenu") {
    game.StartAtTitle();
  } else {
    game.StartInHub();
  }
  if (state.starts_with("Minigame"))
    game.Tap("Main/Play");
  game.WaitUntil([&] { return IsIn(state); }, state, 60);
}

INSTANTIATE_TEST_SUITE_P(FrameworkJourney, ClosingTheWindow,
                         testing::Values("Loading", "MainMenu", "HubWorld", "Minigame.Intro", "Minigame.Play",
                                         "Minigame.Outro"));

TEST(FrameworkJourney, AListedDeviceGetsTheDebugButtonOnlyWhereTheHostAllowsDevelopers) {
  for (const bool allowed : {true, false}) {
    Host::Title title = Testing::GameTitle();
    title.developerIdentifiers["Identifiers"].push_back("a-listed-device");
    Game game({.configure =
                   [](ApplicationSettings& settings) {
                     settings.Options<PlatformOptions>().deviceIdentifier = "a-listed-device";
                   }},
              title, {.allowDevelopers = allowed});
    game.host->PrepareNextAccount({});
    game.AllowErrors("Qonversion is in debug mode");
    game.StartInHub();
    game.RunFor(1);
    EXPECT_EQ(game.CanTap("Main/Debug"), allowed);
  }
}

} // namespace
