// What the game loads for a minigame or a screen leaves memory, and the graphics device, when that is closed again.
#include "engine/content/Assets.h"
#include "engine/render/Graphics.h"
#include "framework/services/Service.h"
#include "minigames/round/FSM_Minigame.h"
#include "minigames/round/MinigameController.h"
#include "minigames/session/MinigameService.h"
#include "support/Game.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Kivo4;
using Nimbrel::GameFramework::Service;

namespace {

/// What stays loaded: the device's copies, and what the content cache holds.
struct Kept {
  Device::Holdings device;
  std::vector<std::string> assets;
};

void ExpectTheSame(const Kept& kept, const Kept& before, std::string_view after) {
  // The programs are the engine's few shaders, whichever content they draw.
  const auto print = [](const Device::Holdings& held) {
    return fmt::format("{} textures, {} meshes and {} scratches", held.textures, held.meshes, held.scratches);
  };
  EXPECT_EQ(print(kept.device), print(before.device)) << "after " << after;
  std::vector<std::string> added, gone;
  std::ranges::set_difference(kept.assets, before.assets, std::back_inserter(added));
  std::ranges::set_difference(before.assets, kept.assets, std::back_inserter(gone));
  EXPECT_THAT(added, testing::IsEmpty()) << "kept after " << after;
  EXPECT_THAT(gone, testing::IsEmpty()) << "no longer kept after " << after;
}

class HubGame : public Testing::Game {
public:
  HubGame() {
    host->PrepareNextAccount({.coins = 3000, .gems = 100, .itemsPlaced = 4, .items = {"AdRemoval"}});
    StartInHub();
  }

  /// Draws the screen as it is for a while, as a window would.
  void Look() {
    for (int frame = 0; frame < 3; ++frame) {
      RunFor(0.2);
      Screenshot();
    }
  }
  Kept WhatIsKept() {
    Look();
    std::vector<std::string> assets = Assets::Held();
    std::ranges::sort(assets);
    return {App().Get<Graphics>().DeviceHoldings(), std::move(assets)};
  }

  void PlayAndQuit(const std::string& id, std::string_view shot = {}) {
    const auto session = Service::Get<MinigameService>();
    Await(session->GetMinigameDataById(id));
    session->StartMinigamesSession(std::make_shared<MGPlaylistSettings>(MGPlaylistSettings{"Release", {id}}),
                                   EPlaylistModes::Default, false);
    WaitUntil([] { return FSM_Minigame::IsInState(RoundState::Play); }, "play");
    Look();
    if (!shot.empty())
      SaveScreenshot(shot);
    MinigameController::Instance()->QuitToHub().Detach();
    WaitFor("Main/Play");
  }
};

TEST(ReleaseJourney, AMinigameLeavesNothingBehindOnceTheHubIsBack) {
  HubGame game;
  // Pictures read again take new room in the sprite atlas, which keeps its newest pages to fill: the second minigame
  // opens one, and the others fit on it.
  game.PlayAndQuit("MG_RedButtonFrenzy", "released-minigame-first");
  game.PlayAndQuit("MG_SeedTray");
  const Kept first = game.WhatIsKept();
  for (const char* id : {"MG_BeeRound", "MG_CopperPot"}) {
    game.PlayAndQuit(id);
    ExpectTheSame(game.WhatIsKept(), first, id);
  }
  // Read again, it is whole again.
  game.PlayAndQuit("MG_RedButtonFrenzy", "released-minigame-again");
  ExpectTheSame(game.WhatIsKept(), first, "MG_RedButtonFrenzy again");
}

TEST(ReleaseJourney, AScreenLeavesNothingBehindOnceClosed) {
  HubGame game;
  const std::vector<std::string> buttons{"Main/Settings", "Main/Quests",   "Main/Beans",
                                         "Main/Store",    "Main/SmallMap", "Main/Build"};
  const auto openAndClose = [&] {
    for (const std::string& button : buttons) {
      game.Tap(button);
      game.Look();
      game.Back();
      game.WaitUntil([&] { return game.CanTap("Main/Play"); }, "the hub");
    }
  };
  openAndClose();
  const Kept first = game.WhatIsKept();
  openAndClose();
  ExpectTheSame(game.WhatIsKept(), first, "every screen again");
}

} // namespace
