/*
 * Brings the framework up and then drives the root machine. On creation the component starts a
 * detached task that creates the service provider, builds the machine from every marked function
 * among the game's types, starts it, and then waits for the services. The per-frame update begins
 * as soon as the machine exists, so the start state is updated while services are still loading.
 * The instance, the ready flag and the machine are application-wide, which lets static functions
 * and other classes reach them.
 */
#include "framework/GameFrameworkBootstrapper.h"

#include "engine/canvas/Overlay.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Register.h"
#include "framework/GameFSM.h"
#include "framework/GameSettings.h"
#include "framework/NbLog.h"
#include "framework/fsm/StateMachineConstructor.h"
#include "framework/services/ServiceProvider.h"

using namespace Engine;

namespace Nimbrel::GameFramework {

namespace {

AppStatic<Ref<GameFrameworkBootstrapper>> instance;
AppStatic<bool> frameworkInitialised;

struct Contributor {
  int callOrder;
  std::string_view className;
  void (*function)(StateMachineConstructor&);
};

// Collects the functions marked with the attribute and passes over other declarations. The cast
// needs the exact function type, so a marked function with another signature stops start-up with
// an error that names it.
std::vector<Contributor> FindContributors(const TypeList& types) {
  std::vector<Contributor> contributors;
  for (const Type* type : types) {
    for (const MarkedFunction& marked : type->MarkedFunctions()) {
      const auto* attribute = std::any_cast<FSMContructorAttribute>(&marked.declaration);
      if (!attribute)
        continue;
      const auto* function = std::any_cast<decltype(Contributor::function)>(&marked.function);
      if (!function)
        throw InvalidOperationException(fmt::format(
            "FSM Constructor method {} on {} must have a single parameter taking a StateMachineConstructor object",
            marked.name, type->Name()));
      contributors.push_back({attribute->CallOrder, type->Name(), *function});
    }
  }
  return contributors;
}

/// The container has written some failures as error lines of their own; a second report would only repeat them.
Task<> StartFramework(std::shared_ptr<GameSettings> settings) {
  // Settled hands the failure back as a value. If there is no provider yet, nothing can have
  // logged the error, so it is thrown on.
  if (const Error error = co_await GameFrameworkBootstrapper::InitFrameworkAsync(std::move(settings)).Settled())
    if (const Ref<ServiceProvider> provider = ServiceProvider::Instance(); !provider || !provider->HasLogged(error))
      error.Throw();
}

} // namespace

ENGINE_REGISTER(GameFrameworkBootstrapper, type) {
  type.Base<Component>()
      .Field("gameSettings", &GameFrameworkBootstrapper::gameSettings)
      .Field("initOnAwake", &GameFrameworkBootstrapper::initOnAwake);
}

Ref<GameFrameworkBootstrapper> GameFrameworkBootstrapper::Instance() {
  return *instance;
}

bool GameFrameworkBootstrapper::FrameworkInitialised() {
  return *frameworkInitialised;
}

// The order matters: the provider supplies the types that the machine is built from, and the
// machine starts before the services so that its start state covers their loading.
Task<> GameFrameworkBootstrapper::InitFrameworkAsync(std::shared_ptr<GameSettings> settings) {
  // Polls every hundredth of a second.
  while (settings->WaitForEngineSplashScreen && !Platform::IsSplashFinished())
    co_await RealDelay(0.01);

  const Ref<ServiceProvider> provider = ServiceProvider::Create(settings, true);
  GameFSM::SetGameFSM(ConstructFSM(*settings, *provider).Construct("GameFrameworkRoot"));
  if (settings->FSMVerboseLogging)
    GameFSM::FSM().SetLogLevel(LogLevel::Verbose);
  GameFSM::FSM().StartStateMachine();

  co_await provider->InitServicesAsync();
  NbLog::Log("All services are ready", "GameFrameworkBootstrapper");
  *frameworkInitialised = true;
  // Fired after the flag is set, so a listener that reads FrameworkInitialised gets true.
  Events::EventManager::Fire(instance->Get(), GameStartupCompleteEvent{});
}

StateMachineConstructor GameFrameworkBootstrapper::ConstructFSM(const GameSettings& settings,
                                                                ServiceProvider& serviceProvider) {
  std::vector<Contributor> contributors = FindContributors(serviceProvider.AllGameTypes());
  if (settings.FrameworkBootstrapperLogging >= LogLevel::Standard)
    NbLog::Log(fmt::format("Constructing Game FSM, Found {} FSM constructor methods", contributors.size()),
               "GameFrameworkBootstrapper");
  // Makes the order independent of how the types were listed: (0, Shop), (-1, Zoo), (0, Arena) run
  // as Zoo, Arena, Shop. The stable sort keeps several functions of one class in the order they
  // were found.
  std::ranges::stable_sort(contributors, {}, [](const Contributor& c) { return std::pair(c.callOrder, c.className); });

  StateMachineConstructor constructor;
  for (const Contributor& contributor : contributors)
    contributor.function(constructor);
  return constructor;
}

// Compares exact names, and an empty list of required states gives true.
bool GameFrameworkBootstrapper::HasStates(const StateMachine& fsm, const std::vector<std::string>& requiredStates) {
  return std::ranges::all_of(requiredStates, [&fsm](const std::string& name) {
    return std::ranges::find(fsm.States(), name, &BaseState::Name) != fsm.States().end();
  });
}

void GameFrameworkBootstrapper::OnCreate() {
  Owner().MakePersistent();
  *instance = this;
  // With this off, the machine and services wait until other code calls InitFrameworkAsync.
  if (!initOnAwake)
    return;
  if (!gameSettings)
    throw InvalidOperationException("gameSettings has not been set on GameFrameworkBootstrapper component");
  StartFramework(gameSettings).Detach();
}

void GameFrameworkBootstrapper::OnUpdate() {
  if (!GameFSM::FSMReady())
    return;
  GameFSM::FSM().UpdateStateMachine();
  // The component may have no settings of its own while the machine runs, since InitFrameworkAsync
  // is given its settings separately.
  if (gameSettings && gameSettings->DrawDebugFSMData)
    DrawDebugOverlay();
}

// Stopping leaves the current state, so exit callbacks run here and must cope with services that
// are already gone.
void GameFrameworkBootstrapper::OnDestroy() {
  if (GameFSM::FSMReady())
    GameFSM::FSM().StopStateMachine();
}

void GameFrameworkBootstrapper::DrawDebugOverlay() const {
  constexpr float margin = 10;

  // On a 1920 by 1080 screen the rectangle runs from (10, 10) to (1910, 1070).
  Overlay::DrawLabel(Rect::Between(Vec2(margin), Screen::Size() - margin),
                     "Current State: " + GameFSM::FSM().CurrentStatePath(), {.fontSize = 30, .alignment = {1, 0}});
}

} // namespace Nimbrel::GameFramework
