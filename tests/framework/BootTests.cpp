/*
 * Follows a game from the loader object in a scene to a running root state machine. The loader
 * creates the framework from a prefab, services go through their phases, and marked static
 * functions contribute states and transitions. The machine leaves its loading state once the
 * framework reports itself initialised. Other tests cover a loader that gives up, the panels shown
 * by the root states, and the saving and restoring of global state.
 */
#include "engine/content/Assets.h"
#include "engine/scene/Scene.h"
#include "events/GameEvents.h"
#include "framework/FsmFramework.h"
#include "framework/GameFSM.h"
#include "framework/GameFrameworkBootstrapper.h"
#include "framework/GlobalGameState.h"
#include "framework/fsm/StateMachineConstructor.h"
#include "framework/services/DeclareService.h"
#include "framework/services/Service.h"
#include "support/Panels.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Nimbrel::GameFramework;

namespace BootTests {

/// A service that also contributes the root machine's states.
struct Tiny : Object, IServiceAsync {
  Task<> InitEssentials() override { return CompletedTask(); }
  // Stays pending until a test completes it, which holds the framework in its loading state.
  Task<> InitFinal() override { return finalPhase.GetTask(); }

  // Names Playing as the start state, which Connect must override by running later.
  static void AddStates(StateMachineConstructor& fsm) {
    fsm.AddState(std::make_shared<State>("Loading")).SetStartState("Playing");
    // Runs as the machine is left, so at shutdown the state machine has to end while the services
    // can still be fetched.
    fsm.AddState(std::make_shared<State>("Playing", nullptr, nullptr, [](StateMachine&) {
      Log::Info("Left with {}", Service::Get<Tiny>()->GetType().Name());
    }));
  }
  static void Connect(StateMachineConstructor& fsm) {
    fsm.AddTransition("Loading", "Playing", &GameFrameworkBootstrapper::FrameworkInitialised).SetStartState("Loading");
  }

  CompletionSource<> finalPhase;
  ENGINE_TYPE(Tiny);
};
ENGINE_REGISTER(Tiny, type) {
  DeclareService(type);
  // The numbers set the order of the calls, not the order of registration: Connect stands first
  // here but runs second, after the states it links exist.
  type.Function("Connect", &Tiny::Connect, FSMContructorAttribute{1})
      .Function("AddStates", &Tiny::AddStates, FSMContructorAttribute{0});
}

struct Progress : GameStateData {
  int level = 1;
  ENGINE_TYPE(Progress);
};
ENGINE_REGISTER(Progress, type) {
  type.Base<GameStateData>().Field("level", &Progress::level);
}

constexpr std::string_view Loader =
    R"({"name": "Loader", "GameFrameworkLoader": {"gameFrameworkPrefab": "TinyFramework"}})";

TEST(Boot, TheLoaderStartsTheFrameworkWhichLeavesLoadingOnceEveryPhaseHasEnded) {
  Testing::Driver driver;
  // The pattern matches each assembly whose name does not begin with BootTests, so those are the
  // ones excluded from the search.
  Assets::Supply("TinyFramework.json", R"json({"GameFrameworkBootstrapper": {"gameSettings": {
    "DrawDebugFSMData": true, "ExcludeAssemblies": [{"Name": "^(?!BootTests)", "UseRegex": true}]}}})json");
  int announced = 0;
  Nimbrel::Events::EventManager::Listen<GameStartupCompleteEvent>([&] { ++announced; });
  const Ref<GameObject> loader = driver.Spawn(Loader);
  // Spawning the loader is not enough: asking for the machine before the framework has built it
  // throws.
  EXPECT_THROW(GameFSM::FSM(), InvalidOperationException);

  driver.RunFor(1);
  // The loader removes itself once the framework is up, although the service's final phase is
  // still pending.
  EXPECT_FALSE(loader);
  EXPECT_TRUE(driver.Sees("Current State: Loading"));
  EXPECT_EQ(announced, 0);

  Service::Get<Tiny>()->finalPhase.SetResult();
  driver.WaitForText("Current State: Playing", 0.2);
  EXPECT_EQ(announced, 1);

  driver.Restart();
  EXPECT_EQ(driver.CountLogged("Left with Tiny"), 1);
  // Machine, flag and services must be gone after a restart, or the next run would start out
  // looking initialised.
  EXPECT_FALSE(GameFSM::FSMReady() || GameFrameworkBootstrapper::FrameworkInitialised() || Service::TryGet<Tiny>());
}

TEST(Boot, TheLoaderGivesUpAfterThreeTriesAndSaysSo) {
  Testing::Driver driver;
  Assets::Supply("TinyFramework.json", R"({"NoSuchComponent": {}})");
  const Ref<GameObject> loader = driver.Spawn(Loader);
  // The unknown component makes each try fail. The loader is still there after 5.9 seconds and
  // gone by 6.4, with three errors for the tries and one for giving up.
  driver.RunFor(5.9);
  EXPECT_TRUE(loader);
  driver.RunFor(0.5);
  EXPECT_FALSE(loader);
  EXPECT_EQ(driver.TakeErrors("NoSuchComponent"), 3);
  EXPECT_EQ(driver.TakeErrors("could not be created"), 1);
  EXPECT_EQ(driver.CountLogged("Finished loading Game Framework"), 0);
}

TEST(RootStates, EachShowsItsOwnPanelAndNoneLeadsBack) {
  Testing::Driver driver;
  auto& panels =
      Testing::StartPanels(driver,
                           {R"({"UIPanel": {"panelId": "Loading"}})", R"({"UIPanel": {"panelId": "MainMenu"}})",
                            R"({"UIPanel": {"panelId": "HubWorld"}})"},
                           R"({"StartupPanel": "Loading"})");
  const auto shown = [&panels] { return std::vector(panels.ActivePanels().begin(), panels.ActivePanels().end()); };
  int announced = 0;
  Nimbrel::Events::EventManager::Listen<Kivo4::Events::GameStateChangedEvent>([&] { ++announced; });
  StateMachineConstructor builder;
  Kivo4::Framework::FsmFramework::ConstructFrameworkFsm(builder);
  const auto fsm = builder.Construct("Root");
  fsm->StartStateMachine();
  fsm->UpdateStateMachine();
  EXPECT_THAT(shown(), testing::ElementsAre("Loading"));

  for (const char* state : {"MainMenu", "HubWorld"}) {
    fsm->ChangeState(state);
    EXPECT_THAT(shown(), testing::ElementsAre(state));
  }
  // Of the states passed through on the way to HubWorld, just one change is announced.
  EXPECT_EQ(announced, 1);
  // HubWorld has no transition to MainMenu, and a change without a transition throws.
  EXPECT_THROW(fsm->ChangeState("MainMenu"), InvalidOperationException);
}

TEST(GlobalGameState, IsRestoredWholeOrNotAtAll) {
  const Testing::Driver driver;
  GlobalGameState::GetData<Progress>()->level = 5;
  const std::string saved = JsonText(GlobalGameState::SerializeData());
  GlobalGameState::DeserializeData("null");
  // Restoring "null" empties the bag, and the next request creates a record with the default level
  // 1.
  EXPECT_EQ(GlobalGameState::GetData<Progress>()->level, 1);
  GlobalGameState::DeserializeData(saved);

  // A stored bag names only records of the game's state, never a service or another live object.
  for (const char* bad :
       {"[", "[null]", R"([{"$type": "Nothing"}])",
        R"([{"$type": "BootTests.Progress"}, {"$type": "BootTests.Progress"}])", R"([{"$type": "BootTests.Tiny"}])"}) {
    // Covers broken JSON, a null entry, an unknown type, the same type twice and a type that is no
    // game state. The level stays 5, so the whole text must be checked before anything is
    // replaced.
    EXPECT_THROW(GlobalGameState::DeserializeData(bad), Exception) << bad;
    EXPECT_EQ(GlobalGameState::GetData<Progress>()->level, 5) << bad;
  }
}

} // namespace BootTests
