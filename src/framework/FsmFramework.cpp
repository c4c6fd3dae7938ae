/*
 * Contributes the game's three top-level states to the root machine. The bootstrapper finds the
 * function through its registration and passes it the shared builder. Each state has an enter
 * callback, and an exit callback that hides its panel, so panels follow the machine. Loading runs
 * while the services start, and the later states rely on those services.
 */
#include "framework/FsmFramework.h"

#include "core/GameLogger.h"
#include "core/constants/UIPanelIds.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Register.h"
#include "engine/render/Camera.h"
#include "events/GameEvents.h"
#include "framework/GameFSM.h"
#include "framework/GameFrameworkBootstrapper.h"
#include "framework/fsm/StateMachineConstructor.h"
#include "framework/services/Service.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;
using namespace Nimbrel::GameFramework;
using namespace Nimbrel::UIPanels;

namespace Kivo4::Framework {

namespace {

void LogEntering(std::string_view state) {
  constexpr Color yellow{1, 0.92f, 0.016f};
  GameLogger::Log(fmt::format("Main FSM - Entering {} State.", state), yellow);
}

/// No service exists yet. The panel service shows the loading panel itself, as its start-up panel.
void EnterLoading(StateMachine&, const Payload&) {
  LogEntering("Loading");
  Screen::SetNeverSleep(true);
  Screen::SetTargetFrameRate(60);
}

// Reached through the transition that waits for FrameworkInitialised, so the panel service has
// started by now.
void EnterMainMenu(StateMachine& fsm, const Payload&) {
  LogEntering("MainMenu");
  const auto panels = Service::Get<UIPanelService>();
  panels->UICamera()->farClipPlane = 10000;
  panels->Show(UIPanelIds::MainMenu, false);
  // Sent after the panel has been asked to show, with the machine as the sender.
  Nimbrel::Events::EventManager::Fire(&fsm, Events::GameStateChangedEvent{});
}

void EnterHubWorld(StateMachine&, const Payload&) {
  LogEntering("HubWorld");
  Service::Get<UIPanelService>()->Show(UIPanelIds::HubWorld, false);
}

/// The machine also leaves its state when the application ends, when the panel service may be gone or never have come.
StateDelegate Hide(const PanelID& panel) {
  // Captures the panel id by value, because the delegate outlives this call.
  return [panel](StateMachine&) {
    if (const auto panels = Service::TryGet<UIPanelService>())
      panels->Hide(panel);
  };
}

} // namespace

// The attribute is what makes the bootstrapper call this function. Order 0 puts it after
// contributors with negative orders and, among equals, by class name.
ENGINE_REGISTER(FsmFramework, type) {
  type.Function("ConstructFrameworkFsm", &FsmFramework::ConstructFrameworkFsm, FSMContructorAttribute{0});
}

void FsmFramework::ConstructFrameworkFsm(StateMachineConstructor& fsm) {
  fsm.AddState(std::make_shared<State>("Loading", &EnterLoading, nullptr, Hide(UIPanelIds::Loading)))
      .AddState(std::make_shared<State>("MainMenu", &EnterMainMenu, nullptr, Hide(UIPanelIds::MainMenu)))
      .AddState(std::make_shared<State>("HubWorld", &EnterHubWorld, nullptr, Hide(UIPanelIds::HubWorld)))
      .AddTransition("Loading", "MainMenu", &GameFrameworkBootstrapper::FrameworkInitialised)
      .AddTransition("MainMenu", "HubWorld")
      .SetStartState("Loading");
}

} // namespace Kivo4::Framework
