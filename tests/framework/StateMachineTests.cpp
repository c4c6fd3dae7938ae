#include "framework/fsm/AsyncState.h"
#include "framework/fsm/StateMachineConstructor.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using namespace Nimbrel::GameFramework;
using Nimbrel::Events::EventManager;

struct Knock {
  int times = 0;
};

auto Refuses(const std::string& message) {
  return testing::ThrowsMessage<InvalidOperationException>(message);
}

class StateMachines : public testing::Test {
protected:
  StateMachines() { fsm->AddState(Noted("A")).AddState(Noted("B")).AddState(Noted("C")).SetStartState("A"); }

  /// Notes "+name" on entry, "name" on update and "-name" on exit.
  template <class S = State> std::shared_ptr<S> Noted(const std::string& name) {
    return std::make_shared<S>(
        name,
        [this, name](StateMachine&, const Payload& given) {
          notes += " +" + name;
          payload = given;
        },
        [this, name](StateMachine&) { notes += " " + name; }, [this, name](StateMachine&) { notes += " -" + name; });
  }
  Action Note(const std::string& text) {
    return [this, text] { notes += " " + text; };
  }
  /// What has happened since the last time.
  std::string Notes() { return notes.empty() ? "" : std::exchange(notes, {}).substr(1); }
  void Start() {
    fsm->StartStateMachine();
    notes.clear();
  }

  Testing::Driver driver;
  std::string notes;
  Payload payload;
  std::shared_ptr<StateMachine> fsm = std::make_shared<StateMachine>("Test");
};

TEST_F(StateMachines, AChangeIgnoresConditionsAndRunsEveryCallbackOfThePair) {
  fsm->AddTransition("B", "C", [] { return false; }, Note("one")).AddTransition("B", "C", {}, Note("two"));
  fsm->ChangeState("B");
  EXPECT_EQ(Notes(), "+B") << "The first change needs no transition.";
  EXPECT_THAT([&] { fsm->ChangeState("A"); }, Refuses("No transition defined for state 'B' to 'A'"));

  fsm->ChangeState("C", 7);
  EXPECT_EQ(Notes(), "one two -B +C");
  EXPECT_EQ(std::any_cast<int>(payload), 7);

  fsm->AddTransition("C", "B", {}, Note("pair")).AddGlobalTransition("B", {}, Note("global"));
  fsm->ReturnToPreviousState();
  fsm->ChangeState("B");
  EXPECT_EQ(Notes(), "global -C +B global -B +B");

  fsm->RemoveAllTransitions("B", "C");
  EXPECT_TRUE(fsm->ChangeStateAsync("C").GetError());

  const auto other = std::make_shared<StateMachine>("Other");
  other->AddState(Noted("X")).AddState(Noted("Y")).SetStartState("X").AddTransition("X", "Y");
  other->StartStateMachine();
  other->ChangeState("Y");
  other->ReturnToPreviousState();
  EXPECT_EQ(driver.TakeErrors("No transition defined for state 'Y' to 'X'"), 1) << "Nobody waits, so it is logged.";
}

TEST_F(StateMachines, AnUpdateTakesOneTransitionGlobalOnesFirst) {
  bool toB = false, toC = false, home = false;
  fsm->AddTransition("A", "B").AddTransition("A", "C", [&] { return toC; });
  fsm->AddTransition("A", "B", [&] { return toB; }, {}, "Late");
  fsm->AddImmediateTransition("B", "C").AddGlobalTransition("A", [&] { return home; });
  EXPECT_EQ(fsm->Transitions()[1].ToString(), "A -> B (Late)") << "Transitions are grouped by target.";
  Start();

  fsm->UpdateStateMachine();
  EXPECT_EQ(Notes(), "A");
  toB = toC = home = true;
  fsm->UpdateStateMachine();
  EXPECT_EQ(Notes(), "-A +B");
  fsm->UpdateStateMachine();
  EXPECT_EQ(Notes(), "-B +A");
}

TEST_F(StateMachines, AsynchronousCallbacksHoldTheSwitchBack) {
  const CompletionSource<> door;
  fsm->AddTransition("A", "B", {}, Note("first"));
  fsm->AddTransition("A", "B", {}, [&] { return door.GetTask(); }).AddTransition("A", "B", {}, Note("last"));
  Start();
  EXPECT_THROW(fsm->ChangeState("B"), InvalidOperationException);
  EXPECT_EQ(Notes(), "first");

  const Task<> arrival = fsm->WaitEnterStateAsync("B");
  const Task<> change = fsm->ChangeStateAsync("B");
  driver.RunFrames(2);
  EXPECT_EQ(Notes(), "first");
  EXPECT_FALSE(arrival.IsDone());
  door.SetResult();
  EXPECT_EQ(Notes(), "last -A +B");
  driver.Await(WhenAll(change, arrival));
}

TEST_F(StateMachines, APolledAsynchronousTransitionRunsOnceAtATime) {
  CompletionSource<> work;
  fsm->AddImmediateTransition("A", "B", [&] { return notes += " work", work.GetTask(); });
  Start();
  for (int i = 0; i < 3; ++i)
    fsm->UpdateStateMachine();
  std::exchange(work, {}).SetError(IOException("jammed"));
  EXPECT_EQ(Notes(), "work");
  EXPECT_EQ(driver.TakeErrors("jammed"), 1);

  for (int i = 0; i < 3; ++i)
    fsm->UpdateStateMachine();
  work.SetResult();
  EXPECT_EQ(Notes(), "work -A +B");
}

TEST_F(StateMachines, ANestedMachineRunsWithItsParentAndLeavesAStateOnlyOnce) {
  const auto round = Noted<StateMachine>("Round");
  round->AddState(Noted("Load")).AddState(Noted("Play")).AddImmediateTransition("Load", "Play").SetStartState("Load");
  fsm->SetLogLevel(LogLevel::Verbose).AddState(round).AddGlobalTransition(round);
  EXPECT_EQ(fsm->CurrentStatePath(), "<None>");
  Start();

  fsm->ChangeState("Round", 3);
  EXPECT_EQ(std::any_cast<int>(payload), 3);
  fsm->UpdateStateMachine();
  EXPECT_EQ(Notes(), "-A +Round +Load Round -Load +Play");
  EXPECT_EQ(driver.CountLogged("FSM Round@ Switch from state 'Load' to 'Play'"), 1);

  fsm->ChangeState("Round");
  EXPECT_EQ(Notes(), "-Round -Play +Round +Load");
  fsm->StopStateMachine();
  EXPECT_EQ(Notes(), "-Round -Load");
  EXPECT_EQ(fsm->CurrentStatePath(), "Round.Load");
}

TEST_F(StateMachines, AChangeInsideOnEnterAnnouncesTheLaterStateTwice) {
  fsm->AddState(std::make_shared<State>("Hop", [](StateMachine& owner, const Payload&) { owner.ChangeState("B"); }));
  fsm->AddTransition("Hop", "B");
  fsm->OnStateEntered += [this](BaseState& state) { notes += " in" + state.Name(); };
  fsm->ChangeState("Hop");
  EXPECT_EQ(Notes(), "+B inB inB");
}

TEST_F(StateMachines, MisuseNamesTheState) {
  EXPECT_THAT([&] { fsm->AddState(Noted("A")); }, Refuses("State machine already contains a state with name: A"));
  EXPECT_THAT([&] { fsm->AddTransition("X", "Y"); }, Refuses("State machine does not contain state: X"));
  EXPECT_THAT([&] { fsm->ChangeStateAsync("X").Detach(); }, Refuses("No state found with name 'X'"));
  EXPECT_THAT([&] { fsm->AddAsyncState("A", "B"); }, Refuses("A state is not an AsyncState"));
  EXPECT_THAT([&] { fsm->AddGlobalTransition("A").AddGlobalTransition("A"); },
              Refuses("A global transition has already been defined for state: A"));
  StateMachine other("Other");
  EXPECT_THAT([&] { other.StartStateMachine(); }, Refuses("No start state set on state machine"));
  EXPECT_THAT([&] { other.AddState(fsm->States()[0]); },
              Refuses("State A has been added to multiple state machines (Test and Other), this is not allowed"));
}

TEST_F(StateMachines, ATaskCompletesOnlyTheVisitThatStartedItAndNoSoonerThanItsMinimumTime) {
  std::vector<CompletionSource<>> visits;
  const auto busy = std::make_shared<AsyncState>("Busy", [&] { return visits.emplace_back().GetTask(); });
  busy->SetMinimumTime(2);
  fsm->AddAsyncState(busy, "B", Note("done")).AddGlobalTransition(busy);
  const auto after = [&](double seconds) {
    driver.RunFor(seconds);
    fsm->UpdateStateMachine();
    return Notes();
  };

  fsm->ChangeState(busy);
  driver.RunFor(3);
  fsm->ChangeState(busy);
  visits[0].SetResult();
  EXPECT_EQ(after(0.5), "");
  visits[1].SetResult();
  EXPECT_EQ(after(1), "");
  EXPECT_EQ(after(0.6), "done +B");
}

Routine WaitASecond(int* finished) {
  co_await Delay(1);
  ++*finished;
}

TEST_F(StateMachines, ARoutineEndsWithItsVisit) {
  int finished = 0;
  fsm->AddAsyncState(std::make_shared<AsyncState>("Busy", [&] { return WaitASecond(&finished); }), "B");
  fsm->AddGlobalTransition("Busy");
  fsm->ChangeState("Busy");
  driver.RunFor(0.5);
  fsm->ChangeState("Busy");
  driver.RunFor(1.1);
  fsm->UpdateStateMachine();
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(fsm->IsInState("B"));
}

TEST_F(StateMachines, OnePublicationTakesOneTransitionEvenWhenTwoShareTheEvent) {
  fsm->AddTransitionOnEvent<Knock>("A", "B", Note("knock")).AddTransitionOnEvent<Knock>("B", "A");
  fsm->AddTransitionOnEvent("Bell", "B", "C").AddTransition("A", "B", {}, Note("ordinary"));
  fsm->AddGlobalTransitionOnEvent("Alarm", "A");
  Start();

  EventManager::Fire("Bell", nullptr);
  EventManager::Fire(fsm.get(), Knock{2});
  EXPECT_EQ(Notes(), "knock -A +B");
  EXPECT_EQ(std::any_cast<Knock>(payload).times, 2);
  EventManager::Fire("Bell", nullptr);
  EventManager::Fire(fsm.get(), Knock{});
  EventManager::Fire("Alarm", nullptr);
  EXPECT_EQ(Notes(), "-B +C") << "A machine at the top does not hear its global transitions.";

  const auto parent = std::make_shared<StateMachine>("Parent");
  parent->AddState(fsm).ChangeState(fsm);
  Notes();
  EventManager::Fire("Alarm", nullptr);
  EXPECT_EQ(Notes(), "-A +A");
}

TEST_F(StateMachines, TheBuilderResolvesNamesOnlyWhenItConstructs) {
  StateMachineConstructor builder;
  builder.AddTransition("Menu", "Hub", {}, Note("dropped")).ClearTransitions("Menu", "Hub");
  builder.AddImmediateTransition("Boot", "Menu").SetStartState("Boot");
  builder.AddTransitionOnEvent<Knock>("Menu", "Hub", [] { throw IOException("locked"); });
  builder.AddTransition("Menu", "Hub", {}, Note("kept"));
  builder.AddState(Noted("Boot")).AddState(Noted("Menu")).AddState(Noted("Hub"));

  const auto built = builder.Construct("Built");
  built->StartStateMachine();
  built->UpdateStateMachine();
  EventManager::Fire(built.get(), Knock{});
  EXPECT_EQ(driver.TakeErrors("locked"), 1) << "The publisher does not see the change fail.";
  built->ChangeState("Hub");
  EXPECT_EQ(Notes(), "+Boot -Boot +Menu kept -Menu +Hub");

  EXPECT_THAT([&] { builder.Clear().Construct("Again"); }, Refuses("State machine does not contain state: Boot"));
}

} // namespace
