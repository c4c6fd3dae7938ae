/*
 * Runs one round inside a minigame's scene, from preparing its four state objects to reporting its
 * end. OnCreate finds the parts and applies the bean's power, Init sets the timer and subscribes
 * to the state machine's events, and those events then switch to the matching state object. In
 * Play, either the timer or a trigger call decides the outcome, which fills the recap, shows an
 * outro and moves the machine to Outro. endTriggered, minigameRunning and quitting keep a late
 * outcome, a timer tick or a resumed coroutine from acting on a round that is already over.
 */
#include "minigames/round/MinigameController.h"

#include "backend/ServerService.h"
#include "core/DifficultyScalingCalculator.h"
#include "core/constants/GameConstants.h"
#include "engine/animation/Timeline.h"
#include "engine/base/Log.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Scene.h"
#include "events/AnalyticsEvents.h"
#include "events/AudioEvents.h"
#include "events/EventManager.h"
#include "events/MinigameEvents.h"
#include "framework/GameFSM.h"
#include "framework/fsm/StateMachine.h"
#include "framework/services/Service.h"
#include "minigames/round/BeanPowerEffectSystem.h"
#include "minigames/round/FSM_Minigame.h"
#include "minigames/round/MinigameControllerState.h"
#include "minigames/round/MinigameInputs.h"
#include "minigames/round/MinigameModifierSystem.h"
#include "minigames/session/MinigameService.h"
#include "minigames/simulator/MinigameSimulator.h"

using namespace Engine;
using namespace Kivo4::Analytics;
using namespace Kivo4::Events;
using namespace Nimbrel::GameFramework;
using Nimbrel::Events::EventManager;

namespace Kivo4 {
namespace {

AppStatic<Ref<MinigameController>> instance;

Ref<MinigameService> Session() {
  return Service::Get<MinigameService>();
}

std::string CurrentLTEName() {
  const auto event = ServerService::ActiveLTE();
  return event ? event->EventNameLocId : "";
}

void SetModifierRoundRunning(bool running) {
  if (const auto modifiers = MinigameModifierSystem::Instance())
    modifiers->minigameRunning = running;
}

} // namespace

ENGINE_REGISTER(MinigameController, type) {
  type.Base<Component>()
      .Method("TriggerMinigameWin", &MinigameController::TriggerMinigameWin)
      .Method("TriggerMinigameLose", &MinigameController::TriggerMinigameLose);
}

Ref<MinigameController> MinigameController::Instance() {
  return *instance;
}

int MinigameController::DifficultyLevel() const {
  return Session()->CalculateDifficultyLevel();
}

// There is an active state from the first ShowOnly on, which happens when Intro is entered.
Ref<Camera> MinigameController::Camera() const {
  return activeControllerState->Camera();
}

Ref<Camera> MinigameController::GetPlayStateCamera() const {
  return playMGControllerState->Camera();
}

// Setting up

void MinigameController::OnCreate() {
  *instance = this;
  inputs = GetComponent<MinigameInputs>();
  if (!inputs)
    return Log::Error("MinigameController - MinigameInputs component missing in the Minigame Controller.");

  // Play and Outro use the simulator whatever its mode, so one is made here when there is none
  // yet.
  if (!MinigameSimulator::Instance()) {
    GameObject::Create("MinigameSimulator")->AddComponent<MinigameSimulator>();
    Log::Info("New Minigame Simulator has been created.");
  }
  // A minigame whose states are missing is left out, and must not spend a power's one-time effects first.
  if (!FindStates())
    return;
  const auto powers = BeanPowerEffectSystem::Instance();
  // This fills the adjusters before Init adds the power's seconds to the timer.
  if (powers && Scenes::Active()->Name() == GameConstants::GameInitSceneName)
    powers->OnPreMinigame();
  EventManager::Fire<SpawnBeanLivesEvent>(this);
}

bool MinigameController::FindStates() {
  const std::vector<State> states = Scenes::FindAll<MinigameControllerState>(Search::All);
  // A wrong count returns false, while four objects with a wrong name among them throw from the
  // lookup below.
  if (states.size() != 4) {
    Log::Warning("MinigameController - The Minigame scene requires 4 states objects to be setup. Refer to the "
                 "Minigame Template scene for the correct setup.");
    return false;
  }

  const auto named = [&](std::string_view name, std::string_view field) {
    const auto found = std::ranges::find_if(states, [name](const State& state) { return state->Name() == name; });
    if (found == states.end())
      throw InvalidOperationException(fmt::format("MinigameController: \"{}\" has not been assigned on [{}].{}", field,
                                                  Name(), name == "Intro" ? "" : " Please assign it."));
    return *found;
  };
  introMGControllerState = named("Intro", "introMGControllerState");
  playMGControllerState = named("Play", "playMGControllerState");
  outroWinMGControllerState = named("OutroWin", "outroWinMGControllerState");
  outroLoseMGControllerState = named("OutroLose", "outroLoseMGControllerState");
  return true;
}

Task<> MinigameController::Init() {
  // Intro and Play are both on while the inputs initialise; entering Intro then leaves just that
  // one on.
  introMGControllerState->Owner().SetActive(true);
  playMGControllerState->Owner().SetActive(true);
  outroWinMGControllerState->Owner().SetActive(false);
  outroLoseMGControllerState->Owner().SetActive(false);
  inputs->Init();
  if (const auto modifiers = MinigameModifierSystem::Instance(); modifiers && MinigameSimulator::IsIdle())
    modifiers->OnPreMinigame();
  // Load changes to Intro as soon as Init is done, so subscribing later would miss that event and
  // leave the timer unfilled. Unload removes the subscription again.
  EventManager::Listen<MinigameStateChangedEvent>({this, &MinigameController::OnStateChanged});
  SetupTimerDifficulty();
  Log::Info("Finish with minigame controller init");
  co_return;
}

void MinigameController::SetupTimerDifficulty() {
  const auto minigame = FSM_Minigame::ActiveMinigame();
  startTimer =
      minigame->scaleTimerWithDifficulty
          ? DifficultyScalingCalculator::ValueAtLevel(minigame->defaultDifficultyTimer, minigame->cappedDifficultyTimer,
                                                      minigame->difficultySteps, DifficultyLevel())
          : minigame->minigameTimer;
  // Added after the scaling, so the power's seconds are not scaled themselves: an unscaled 10 with
  // a power of -3 gives 7.
  startTimer += BeanPowerEffectSystem::Instance()->TimePowerValue();
  Log::Info("Minigame timer set to {}", startTimer);
}

// The round

void MinigameController::ShowOnly(const State& shown) {
  for (const State& state :
       {introMGControllerState, playMGControllerState, outroWinMGControllerState, outroLoseMGControllerState})
    if (state != shown)
      state->Owner().SetActive(false);
  // Set before the object is switched on, so Camera() already answers for the new state while it
  // wakes.
  activeControllerState = shown;
  shown->Owner().SetActive(true);
}

void MinigameController::OnStateChanged(const MinigameStateChangedEvent& change) {
  if (change.EnteredState == RoundState::Intro)
    OnIntroStateEntered();
  else if (change.EnteredState == RoundState::Play)
    OnPlayStateEntered();
  else if (change.EnteredState == RoundState::Outro)
    OnOutroStateEntered().Detach();
}

void MinigameController::OnIntroStateEntered() {
  ShowOnly(introMGControllerState);
  // Opens the way for a new outcome. The countdown is refilled here too, but does not run until
  // Play sets minigameRunning.
  endTriggered = false;
  currentTimer = startTimer;
  EventManager::Fire(this,
                     AnalyticsMinigameStartEvent{.MinigameID = FSM_Minigame::ActiveMinigame()->id,
                                                 .MinigameModifier = MinigameModifierSystem::CurrentModifierName(),
                                                 .CurrentBeanEquipped = ServerService::User()->CoreData()->EquippedBean,
                                                 .MinigameType = EnumName(Session()->PlaylistMode()),
                                                 .LteEventName = CurrentLTEName()});
}

void MinigameController::OnPlayStateEntered() {
  minigameRunning = true;
  ShowOnly(playMGControllerState);
  const auto simulator = MinigameSimulator::Instance();
  if (simulator->SimulationMode() == EMinigameSimMode::SimulateSession)
    simulator->StartInputsInjection(FSM_Minigame::ActiveMinigame()->id);
  else if (simulator->SimulationMode() == EMinigameSimMode::RecordSession)
    simulator->StartRecording();
  SetModifierRoundRunning(true);
}

void MinigameController::OnUpdate() {
  const auto minigame = FSM_Minigame::ActiveMinigame();
  if (endTriggered || !minigameRunning || !minigame || !minigame->useTimer)
    return;
  // The update that uses up the time just subtracts, and the next one triggers: 0.01 left and a
  // step of 0.02 give -0.01, then the expiry outcome.
  if (currentTimer > 0) {
    currentTimer -= Time::Delta();
    return;
  }
  TriggerMinigameOutcome(minigame->timerExpiredOutcome, 0).Detach();
  Log::Info("MinigameController - Timer ended.");
}

Task<> MinigameController::TriggerMinigameOutcome(EMinigameOutcome outcome, float delay) {
  if (endTriggered) {
    Log::Info("A Minigame outcome has already been triggered: {}", EnumName(outcome));
    co_return;
  }
  if (!minigameRunning) {
    Log::Info("A Minigame outcome outside the Play state is ignored: {}", EnumName(outcome));
    co_return;
  }
  // Set before the wait below, so the first outcome stands: the timer stops and a second trigger
  // during the delay is turned away.
  endTriggered = true;

  const bool won = outcome == EMinigameOutcome::Win;
  // Time left counts just where running out of it loses. A win with 4.5 seconds left then earns a
  // bonus of 45; where lasting wins, 0 is passed and there is no bonus.
  const float remaining = FSM_Minigame::ActiveMinigame()->IsRaceAgainstTheClock() ? currentTimer : 0;
  const MinigameScoreVariables& extras = Session()->MinigameScoreVariables();
  const auto modifiers = MinigameModifierSystem::Instance();
  // Built before the delay, so the score variable, difficulty and modifier are those of the moment
  // the round was decided.
  recap = std::make_shared<MinigameOutcomeRecap>(outcome, DifficultyLevel(),
                                                 won ? extras.GetRandomPositive() : extras.GetRandomNegative(),
                                                 remaining, modifiers && modifiers->ModifierActivated());
  if (delay > 0)
    co_await Delay(delay);
  // The player may have quit, or the scene may have gone, during the delay; the rest would then
  // act on a round that no longer exists.
  if (quitting || !IsAlive())
    co_return;

  won ? EventManager::Fire<Au_Bean_Success>(this) : EventManager::Fire<Au_Bean_Failure>(this);
  minigameRunning = false;
  // Comes before the change to Outro, because OnOutroStateEntered takes its timeline from the
  // active state object.
  ShowOnly(won ? outroWinMGControllerState : outroLoseMGControllerState);
  ReportEnd(outcome, remaining, won ? Session()->WinsInARow() : 0, recap->ScoreVariable.amount);
  FSM_Minigame::FSM().ChangeState(RoundState::Outro);
}

// Reads the active minigame's id, so it has to be called before Unload clears it; both callers do
// so.
void MinigameController::ReportEnd(EMinigameOutcome outcome, float timeRemaining, int streak, int score) {
  const auto user = ServerService::User();
  EventManager::Fire(this, AnalyticsMinigameEndEvent{.CoinAmount = user->Currency().Coins(),
                                                     .GemAmount = user->Currency().Gems(),
                                                     .MinigameID = FSM_Minigame::ActiveMinigame()->id,
                                                     .TimeRemainingInMinigame = timeRemaining,
                                                     .MinigameResult = EnumName(outcome),
                                                     .MinigameStreak = streak,
                                                     .MinigameScore = score,
                                                     .MinigameModifier = MinigameModifierSystem::CurrentModifierName(),
                                                     .CurrentBeanEquipped = user->CoreData()->EquippedBean,
                                                     .LteEventName = CurrentLTEName()});
}

Task<> MinigameController::OnOutroStateEntered() {
  if (!recap) {
    Log::Error("OnOutroStateEntered without a MinigameOutcomeRecap.");
    co_return;
  }
  const std::string id = FSM_Minigame::ActiveMinigame()->id;
  MinigameSimulator::Instance()->StopRecording(id, recap->Outcome);
  MinigameSimulator::Instance()->StopSimulation(id, recap->Outcome);

  // A timeline of zero length is treated like none: two seconds pass and the same ended event is
  // fired from here, so its listeners still get their signal.
  if (const auto timeline = activeControllerState->Timeline(); timeline && timeline->Duration() != 0) {
    timeline->onStopped += {this, &MinigameController::OnOutroTimelineEnded};
    timeline->Play();
  } else {
    co_await Delay(2);
    if (quitting || !IsAlive())
      co_return;
    Log::Info("Minigame playable director duation is 0, calling End Event in 2 seconds.");
    EventManager::Fire<MinigamePlayableDirectorEndedEvent>(&FSM_Minigame::FSM());
  }
  if (MinigameSimulator::IsIdle())
    SetModifierRoundRunning(false);
}

void MinigameController::OnOutroTimelineEnded() {
  // The event would announce a normal ending while QuitToHub is already taking the machine to
  // Unload.
  if (quitting)
    return;
  Log::Info("Minigame playable director completed");
  EventManager::Fire<MinigamePlayableDirectorEndedEvent>(&FSM_Minigame::FSM());
}

Task<> MinigameController::QuitToHub() {
  // exchange marks the quit and tells whether one is under way, so a second call does nothing.
  if (std::exchange(quitting, true))
    co_return;
  const auto session = Session();
  if (session->PlaylistMode() == EPlaylistModes::LTE)
    EventManager::Fire(this, LTERoundEndedEvent{session->SessionAccruedScore()});
  // A quit is reported as a loss with no streak and no score, and no recap is made for it.
  ReportEnd(EMinigameOutcome::Lose, currentTimer, 0, 0);
  // Closes the round at once, so neither the timer nor a late trigger can decide it during the
  // waits below.
  endTriggered = true;
  minigameRunning = false;
  MinigameSimulator::Instance()->AbandonRound();

  co_await session->SendMinigameSessionToBackend();
  // Entering Unload starts the scene's removal without waiting for it, which is why the removal is
  // awaited in the next step. Settled keeps a failure there from holding the player back from the
  // hub.
  co_await FSM_Minigame::FSM().ChangeStateAsync(RoundState::Unload);
  // The hub's buttons stand on its land, never on what is left of the round.
  co_await session->UnloadActiveMinigame().Settled();
  co_await session->EndMinigamesSession(false);
  GameFSM::FSM().ChangeState("HubWorld");
}

} // namespace Kivo4
