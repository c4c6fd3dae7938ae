/*
 * Builds the "Minigame" state machine and runs a session's loop through it. Load picks a minigame,
 * loads its scene and lets the MinigameController prepare, then moves on to Intro; a minigame that
 * fails is dropped and the next one tried. Intro, Play and Outro announce themselves by event, and
 * the controller reacts to that. Unload clears listeners and the active minigame and starts
 * removing the scene, after which Load can run again. When no minigame is left to pick, Load ends
 * the session and returns the player to the hub.
 */
#include "minigames/round/FSM_Minigame.h"

#include "core/constants/UIPanelIds.h"
#include "core/scene/MainGameCamera.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Application.h"
#include "events/AudioEvents.h"
#include "events/EventManager.h"
#include "events/GameEvents.h"
#include "events/MinigameEvents.h"
#include "framework/GameFSM.h"
#include "framework/fsm/StateMachineConstructor.h"
#include "framework/services/DeclareService.h"
#include "minigames/round/MinigameController.h"
#include "minigames/round/MinigameModifierSystem.h"
#include "minigames/session/MinigameService.h"
#include "player/WorldService.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;
using namespace Kivo4::Events;
using namespace Nimbrel::GameFramework;
using Nimbrel::Events::EventManager;
using Nimbrel::UIPanels::UIPanelService;

namespace Kivo4 {
namespace {

// The service container fills these. They read as none once their application has ended.
Ref<WorldService> worldService;
Ref<MinigameService> minigameService;
Ref<UIPanelService> uIPanelService;

AppStatic<std::shared_ptr<StateMachine>> fsm;
// Set by Load before the scene is loaded, and null again once a pick has failed or Unload has run.
AppStatic<std::shared_ptr<MinigameData>> activeMinigame;

template <class Event> void Fire(const Event& event = {}) {
  EventManager::Fire(fsm->get(), event);
}

void AnnounceEntering(const char* state) {
  Log::Info("Minigame FSM - Entering {} State.", state);
  Fire(MinigameStateChangedEvent{state});
}

void ShowHubScenery(bool shown) {
  if (worldService)
    worldService->EnableCurrentAreaObject(shown);
  if (const auto camera = MainGameCamera::Instance())
    camera->Owner().SetActive(shown);
}

void State_Minigame_OnEnter(StateMachine&, const Payload&) {
  Log::Info("Main FSM - Entering Minigame State.");
  ShowHubScenery(false);
}

/// Also runs when the application ends in a session.
void State_Minigame_OnExit(StateMachine&) {
  Log::Info("Main Game FSM - Exiting Minigame State.");
  Fire<AudioHubworldMusicPlay>();
  ShowHubScenery(true);
  if (uIPanelService)
    uIPanelService->Hide(UIPanelIds::Minigame);
}

/// Fails for a minigame without a scene or with a broken one.
Task<> PrepareRound(bool isFirst) {
  co_await minigameService->LoadMinigameScene(*activeMinigame);
  const auto modifier = MinigameModifierSystem::Instance()->CurrentActiveModifier();
  Log::Info("Minigame modifier is: {}", modifier ? modifier->ModifierName : "");
  if (isFirst)
    Fire(MinigameStateChangedEvent{RoundState::Load});
  // The controller puts itself in Instance() when it is created with its scene, so this has to
  // follow the load. Init also subscribes to state changes, which must happen before Intro is
  // announced.
  co_await MinigameController::Instance()->Init();
}

Task<> AnnounceNewModifier() {
  const auto modifiers = MinigameModifierSystem::Instance();
  const auto modifier = modifiers->CurrentActiveModifier();
  // Without a modifier, or with one being reactivated, the round goes on at once and skips the
  // one-second wait below.
  if (!modifier || modifiers->IsReactivatingModifier())
    co_return;
  if (modifier->Modifier == EMinigameModifier::FasterFasterer)
    Fire<Au_MinigameFaster>();
  Fire<MinigameModifierActivatedEvent>();
  co_await Delay(1);
}

Task<> MinigameFSM_Load_OnEnterAsync(StateMachine* machine) {
  Log::Info("Minigame FSM - Entering Load State.");
  uIPanelService->Show(UIPanelIds::Minigame, false);
  // Read once before the loop, so it stays true while broken minigames are dropped ahead of the
  // first playable round.
  const bool isFirst = minigameService->OutcomesHistory().empty();

  while (minigameService->HasMinigamesToPick()) {
    *activeMinigame = minigameService->PickMinigame();
    // Settled hands a failure back as a value, so one broken minigame leads to the next pick and
    // does not end the loop.
    const Error error = co_await PrepareRound(isFirst).Settled();
    if (!error) {
      if (!isFirst)
        co_await AnnounceNewModifier();
      machine->ChangeState(RoundState::Intro);
      co_return;
    }
    Log::Exception(error, (*activeMinigame)->id + " cannot be played and is left out");
    // The log line above needs the id, so the pointer is emptied after it. Dropping the pick is
    // what brings the loop to an end when no minigame can be played.
    minigameService->DropMinigameFromRotation(std::exchange(*activeMinigame, nullptr));
    co_await minigameService->UnloadActiveMinigame();
  }

  // Reached when the rotation has nothing left. The results are sent before the session is ended,
  // and the hub follows once both are done.
  MinigameModifierSystem::Instance()->ResetAll();
  co_await minigameService->SendMinigameSessionToBackend();
  co_await minigameService->EndMinigamesSession(true);
  GameFSM::FSM().ChangeState("HubWorld");
}

void MinigameFSM_Intro_OnEnter(StateMachine&, const Payload&) {
  AnnounceEntering(RoundState::Intro);
  Fire(AudioMinigameMusicStart{(*activeMinigame)->musicId, minigameService->CalculateDifficultyLevel()});
}

void MinigameFSM_Play_OnEnter(StateMachine&, const Payload&) {
  AnnounceEntering(RoundState::Play);
}

void MinigameFSM_Outro_OnEnter(StateMachine&, const Payload&) {
  AnnounceEntering(RoundState::Outro);
}

void MinigameFSM_Unload_OnEnter(StateMachine&, const Payload&) {
  // Fired before the listeners go, or none of them would hear of Unload.
  Fire(MinigameStateChangedEvent{RoundState::Unload});
  Log::Info("Minigame FSM - Entering Unload State. All event listeners will now be cleared");
  EventManager::RemoveAllListeners<MinigameStateChangedEvent>();
  EventManager::RemoveAllListeners<MinigamePauseToggleEvent>();
  EventManager::RemoveAllListeners<MinigamePlayableDirectorEndedEvent>();
  EventManager::RemoveAllListeners<UserDataUpdatedEvent>();
  *activeMinigame = nullptr;
  // Not waited for here, so the state can be entered before the scene is gone. QuitToHub therefore
  // waits for the unload itself.
  minigameService->UnloadActiveMinigame().Detach();
}

} // namespace

ENGINE_REGISTER(FSM_Minigame, type) {
  type.Function("ConstructMinigameFSM", &FSM_Minigame::ConstructMinigameFSM, FSMContructorAttribute{0});
  UseServices(type).Inject(&worldService, &minigameService, &uIPanelService);
}

// The machine is stored before FSM() is used, since FSM() throws without it. It joins the root as
// one state, and its own states are then added inside it.
void FSM_Minigame::ConstructMinigameFSM(StateMachineConstructor& root) {
  using namespace RoundState;
  *fsm = std::make_shared<StateMachine>("Minigame", &State_Minigame_OnEnter, nullptr, &State_Minigame_OnExit);
  root.AddState(*fsm)
      .AddTransition("MainMenu", "Minigame", {}, {}, "Start Minigame - Debug")
      .AddTransition("HubWorld", "Minigame", {}, {}, "Start Minigame")
      .AddTransition("Minigame", "HubWorld", {}, {}, "Exit Minigame")
      .AddTransition("Minigame", "Minigame", {}, {}, "Restart Minigame");

  // The handler starts the work and returns; the coroutine itself asks for Intro later, which may
  // take several picks.
  const auto enterLoad = [](StateMachine& machine, const Payload&) {
    MinigameFSM_Load_OnEnterAsync(&machine).Detach();
  };
  FSM()
      .AddState(std::make_shared<State>(Load, enterLoad))
      .AddState(std::make_shared<State>(Intro, &MinigameFSM_Intro_OnEnter))
      .AddState(std::make_shared<State>(Play, &MinigameFSM_Play_OnEnter))
      .AddState(std::make_shared<State>(Outro, &MinigameFSM_Outro_OnEnter))
      .AddState(std::make_shared<State>(Unload, &MinigameFSM_Unload_OnEnter))
      .AddTransition(Load, Intro, {}, {}, "Go to Minigame Intro, wait for user to press Play")
      .AddTransition(Intro, Play, {}, {}, "Go to Minigame Play, user can interact")
      .AddTransition(Play, Outro, {}, {}, "Go to Minigame Outro cinematic")
      .AddTransition(Play, Unload, {}, {}, "Player quit the game")
      .AddTransition(Outro, Unload, {}, {}, "Go to Minigame Unload, unload current minigame.")
      .AddTransition(Unload, Load, {}, {}, "Go to Minigame Load, prepare and load next minigame.")
      .SetStartState(Load);
}

StateMachine& FSM_Minigame::FSM() {
  if (!Initialised())
    throw InvalidOperationException("Main FSM has not been initialised");
  return **fsm;
}

bool FSM_Minigame::Initialised() {
  return *fsm != nullptr;
}

bool FSM_Minigame::IsInState(std::string_view state) {
  // The first test guards the others, because FSM() throws while there is no machine.
  return Initialised() && FSM().StateActive() && FSM().IsInState(state);
}

std::shared_ptr<MinigameData> FSM_Minigame::ActiveMinigame() {
  return *activeMinigame;
}

bool FSM_Minigame::ExitKeyPressed() {
  return App().Get<Input>().KeyWentDown(Key::Escape);
}

} // namespace Kivo4
