// The figures of the game in play, on its real content against a host in memory. The frames of screens and minigames
// are drawn whole on the software rasteriser; the rounds and the journey run headless.
#include "Budgets.h"
#include "FrameMeter.h"
#include "Journeys.h"

#include "backend/ServerService.h"
#include "backend/models/functions/SocialFunctions.h"
#include "events/EventChannel.h"
#include "framework/services/Service.h"
#include "minigames/round/FSM_Minigame.h"
#include "minigames/round/MinigameController.h"
#include "minigames/session/MinigameService.h"
#include "support/Game.h"
#include "support/HostClient.h"

#include "engine/base/ScopeExit.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Scheduler.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <malloc.h>

namespace Bench {
namespace {

using namespace Engine;
using namespace Kivo4;
using Nimbrel::GameFramework::Service;
using Testing::Game;

/// A game that warms up the driver after its first picture, as the game does.
Testing::DriverOptions WarmingUp() {
  return {.configure = [](ApplicationSettings& settings) { settings.Options<GraphicsOptions>().warmUp = true; }};
}

/// Draws for a while, so that what every screen needs is on the device and the measures show only what is new, and
/// until the warm-up after the first picture is done, as it is while the services start before a player can tap; and
/// a little longer, since the first pictures on the warmed context still compile a little that the warm-up does not
/// cover, which on a busy machine would otherwise fall into the opening measured next. Returns the longest frame after
/// the first second: what a player meets on the screen while the warm-up runs and as it is taken up.
double DrawForAWhile(Game& game) {
  FrameMeter::Get().Start(true);
  game.RunFor(1);
  FrameMeter::Get().Stop();
  FrameMeter::Get().Start(true);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (App().Get<Graphics>().WarmingUp() && std::chrono::steady_clock::now() < giveUp)
    game.RunFrames();
  game.RunFor(0.25);
  return Summarise(FrameMeter::Get().Stop()).longest;
}

/// Frames of a screen at rest after its opening, one for each iteration.
void MeasureFrames(benchmark::State& state, Game& game, const std::string& where, double opening) {
  FrameMeter& meter = FrameMeter::Get();
  meter.Start(true);
  for (auto _ : state)
    game.RunFrames();
  const FrameFigures figures = Summarise(meter.Stop());
  RecordWorst("cpu median ms", figures.cpuMedian, where);
  RecordWorst("cpu p99 ms", figures.cpuP99, where);
  RecordWorst("whole frame ms", figures.wholeMedian, where);
  RecordWorst("opening ms", opening, where);
  RecordWorst("bakes a still frame", figures.bakes, where);
  RecordWorst("uploads a still frame", figures.uploads, where);
  RecordWorst("allocations a still frame", figures.allocations, where);
  state.counters = {{"bakes", figures.bakes},
                    {"uploads", figures.uploads},
                    {"allocations", figures.allocations},
                    {"cpuMedian", figures.cpuMedian},
                    {"cpuP99", figures.cpuP99},
                    {"wholeMedian", figures.wholeMedian},
                    {"opening", opening}};
}

/// The hub, or the screen that one of its buttons opens.
void ScreenFrames(benchmark::State& state, const char* button) {
  Game game(WarmingUp());
  game.host->PrepareNextAccount({.coins = 3000, .gems = 100, .itemsPlaced = 4});
  game.StartInHub();
  const double settling = DrawForAWhile(game);
  RecordWorst("opening ms", settling, "Hub, as the warm-up runs and is taken up");
  double opening = 0;
  if (button) {
    FrameMeter::Get().Start(true);
    game.Tap(button);
    game.RunFor(1);
    // The session opens on its first round's intro, which gives way by itself to the round in play: its clock, its
    // score and its hint come in then, and the screen is at rest only a second after that. Until then it is opening.
    if (std::string_view(button) == "Main/Play") {
      game.WaitUntil([] { return FSM_Minigame::IsInState(RoundState::Play); }, "the round in play");
      game.RunFor(1);
    }
    opening = Summarise(FrameMeter::Get().Stop()).longest;
  }
  MeasureFrames(state, game, button ? button : "Hub", opening);
  state.counters["settling"] = settling;
  if (!button || std::string_view(button) == "Main/Play")
    return;
  // Opened again once what it alone showed has had time to be let go. It is closed by the cross of the screen that
  // covers the button, or by the back key where that screen has none.
  for (int presses = 0; presses < 3 && !game.CanTap(button); ++presses) {
    Ref<GameObject> panel = App().Get<CanvasSystem>().HitTest(game.CenterOf(button));
    while (panel && panel->Parent() && panel->Parent()->Name() != "Offset")
      panel = panel->Parent();
    if (panel && game.CanTap(panel->Name() + "/Close"))
      game.Tap(panel->Name() + "/Close");
    else
      game.Back();
    for (int waits = 0; waits < 20 && !game.CanTap(button); ++waits)
      game.RunFor(0.1);
  }
  game.RunFor(6);
  FrameMeter::Get().Start(true);
  game.Tap(button);
  game.RunFor(1);
  const double again = Summarise(FrameMeter::Get().Stop()).longest;
  RecordWorst("opening ms", again, std::string(button) + ", again");
  state.counters["openingAgain"] = again;
}

#define SCREEN(name, button)                                                                                           \
  BENCHMARK_CAPTURE(ScreenFrames, name, button)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200)
SCREEN(Hub, nullptr);
SCREEN(Settings, "Main/Settings");
SCREEN(Quests, "Main/Quests");
SCREEN(Events, "Main/Events");
SCREEN(Friends, "Main/Friends");
SCREEN(Leaderboards, "Main/Leaderboards");
SCREEN(Offers, "Main/Offers");
SCREEN(Store, "Main/Store");
SCREEN(Beans, "Main/Beans");
SCREEN(Map, "Main/SmallMap");
SCREEN(Build, "Main/Build");
SCREEN(Session, "Main/Play");

/// The friends screen with a friend's name card open over its list.
void FriendCardFrames(benchmark::State& state) {
  Game game(WarmingUp());
  game.host->PrepareNextAccount({.name = "Alice#111"});
  game.StartInHub();
  Testing::HostClient bob(game.host->Host(), "device of Bob");
  game.host->Prepare(bob.Id(), {.name = "Bob#222", .equippedBean = "Wozzle"});
  bob.Run<FriendshipRequest>({.FriendDisplayName = "Alice#111", .RequestType = EFriendTag::Requesting});
  game.Await(ServerService::Execute<FriendshipRequest>(
      {.FriendDisplayName = "Bob#222", .RequestType = EFriendTag::Accepting}));
  DrawForAWhile(game);
  game.Tap("Main/Friends");
  const Ref<GameObject> row = game.WaitFor("FriendsTab/Cloned-Bob#222");
  game.RunFor(1);
  FrameMeter::Get().Start(true);
  game.Tap(row);
  game.RunFor(1);
  const double opening = Summarise(FrameMeter::Get().Stop()).longest;
  game.WaitFor("FriendProfileCard/Challenge");
  MeasureFrames(state, game, "Friends, a friend's card", opening);
}
BENCHMARK(FriendCardFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

/// A minigame from the moment that it is asked for, through its loading and intro, to its play.
///
/// As play begins, the round's HUD appears (its timer's texts laid out and its panels filled for the first time, each
/// into the room it keeps from then on) and its physics takes its first step: that is the end of its opening, so the
/// frames at rest are measured from a quarter of a second into play.
void MinigameFrames(benchmark::State& state, const char* id) {
  Game game(WarmingUp());
  game.host->PrepareNextAccount({});
  game.StartAtTitle();
  const auto session = Service::Get<MinigameService>();
  game.Await(session->GetMinigameDataById(id));
  const double settling = DrawForAWhile(game);
  RecordWorst("opening ms", settling, "Title, as the warm-up runs and is taken up");
  FrameMeter::Get().Start(true);
  session->StartMinigamesSession(std::make_shared<MGPlaylistSettings>(MGPlaylistSettings{"Bench", {id}}),
                                 EPlaylistModes::Default, false);
  game.WaitUntil([] { return FSM_Minigame::IsInState(RoundState::Play); }, "play");
  game.RunFor(0.25);
  MeasureFrames(state, game, id, Summarise(FrameMeter::Get().Stop()).longest);
  state.counters["settling"] = settling;
}

#define MINIGAME(id)                                                                                                   \
  BENCHMARK_CAPTURE(MinigameFrames, id, #id)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(150)
MINIGAME(MG_RedButtonFrenzy);
MINIGAME(MG_SeedTray);
MINIGAME(MG_BeeRound);
MINIGAME(MG_HailCloche);
MINIGAME(MG_FlourSieve);
MINIGAME(MG_PeaPlate);
MINIGAME(MG_RaffleShelf);
MINIGAME(MG_Bunting);
MINIGAME(MG_PodSorter);
MINIGAME(MG_JamLid);
MINIGAME(MG_CopperPot);
MINIGAME(MG_SpudDig);
MINIGAME(MG_PieIcing);

/// Plays a session from the hub: `wins` rounds won, then rounds lost until the lives run out, and back to the hub.
/// Gives the number of rounds.
int PlaySession(Game& game, int wins) {
  const auto session = Service::Get<MinigameService>();
  game.Tap("Main/Play");
  int rounds = 0;
  for (;; ++rounds) {
    game.WaitUntil([&] { return game.TryFind("PNL_Minigame/Intro") || game.CanTap("PNL_Popup_NoMoreLives/Decline"); },
                   "a round or the end of the lives");
    if (game.CanTap("PNL_Popup_NoMoreLives/Decline"))
      break;
    game.TapAt({20, 480}); // Skips the intro.
    game.WaitFor("PNL_Minigame/Pause");
    const int played = session->SessionMinigamesPlayed();
    MinigameController::Instance()
        ->TriggerMinigameOutcome(rounds < wins ? EMinigameOutcome::Win : EMinigameOutcome::Lose, 0)
        .Detach();
    game.WaitUntil([&] { return session->SessionMinigamesPlayed() > played; }, "the round's result");
  }
  game.Tap("PNL_Popup_NoMoreLives/Decline");
  game.Tap("SessionResult/Claim");
  game.WaitFor("Main/Play");
  game.RunFor(2);
  return rounds;
}

double HeapMiB() {
  return static_cast<double>(mallinfo2().uordblks) / (1 << 20);
}

/// Sessions of ten rounds from the hub: what is alive after 50 rounds is alive after 1,000, and no more. The whole
/// road, from the start on, is also the headless journey that is timed against the game's own clock.
///
/// The test's own keeping is left out of the memory: its host keeps its database on disk, the names of the calls are
/// forgotten after each session, and only warnings and errors are kept from the log.
void ThousandRounds(benchmark::State& state) {
  for (auto _ : state) {
    const auto wallStart = std::chrono::steady_clock::now();
    const std::filesystem::path hostFolder =
        std::filesystem::temp_directory_path() / fmt::format("kivo4-bench-host-{}", getpid());
    std::filesystem::create_directories(hostFolder);
    const ScopeExit removeHost([&hostFolder] { std::filesystem::remove_all(hostFolder); });
    Game game({}, Testing::GameTitle(), {.dataFolder = hostFolder});
    const Log::Sink driverSink = Log::SetSink([&driverSink](Severity severity, std::string_view text) {
      if (severity >= Severity::Warning)
        driverSink(severity, text);
    });
    const double gameStart = game.Clock().Seconds();
    game.host->PrepareNextAccount({.items = {"AdRemoval"}});
    game.StartInHub();
    int rounds = 0;
    for (const int milestone : {50, 1000}) {
      while (rounds < milestone) {
        rounds += PlaySession(game, 7);
        game.host->calls = {};
      }
      Record(fmt::format("live objects after {}", milestone), static_cast<double>(Scenes::ObjectCount()));
      Record(fmt::format("listeners after {}", milestone),
             static_cast<double>(Nimbrel::Events::EventChannel::LiveListeners()));
      Record(fmt::format("tasks after {}", milestone), static_cast<double>(Scheduler::LiveCoroutines()));
      Record(fmt::format("heap MiB after {}", milestone), HeapMiB());
    }
    Log::SetSink(driverSink);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    Record("journey speed", (game.Clock().Seconds() - gameStart) / wall);
    state.counters = {{"rounds", rounds}, {"speed", (game.Clock().Seconds() - gameStart) / wall}};
  }
}
BENCHMARK(ThousandRounds)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

int PlayJourney(std::string_view name) {
  if (name != HubStoreSession) {
    fmt::print(stderr, "kivo4-bench: there is no journey \"{}\"\n", name);
    return EXIT_FAILURE;
  }
  Game game(WarmingUp());
  FrameMeter::Get().Start(true);
  game.host->PrepareNextAccount({.coins = 3000, .gems = 100, .itemsPlaced = 4, .items = {"AdRemoval"}});
  game.StartInHub();
  game.Tap("Main/Store");
  game.RunFor(2);
  game.Back();
  game.RunFor(1);
  PlaySession(game, 2);
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:"))
      fmt::print("{}\n", line);
  return EXIT_SUCCESS;
}

} // namespace Bench
