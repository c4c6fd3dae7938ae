#pragma once

#include "engine/scene/Component.h"

namespace Nimbrel::GameFramework {

class GameSettings;
class ServiceProvider;
class StateMachine;
class StateMachineConstructor;

/// Every service has finished both of its phases.
struct GameStartupCompleteEvent {};

/// Builds and starts the root state machine, starts the services, and from then on updates the machine every frame.
class GameFrameworkBootstrapper : public Engine::Component {
public:
  static Engine::Ref<GameFrameworkBootstrapper> Instance();
  static bool FrameworkInitialised();

  const std::shared_ptr<GameSettings>& GetGameSettings() const { return gameSettings; }
  void SetGameSettings(std::shared_ptr<GameSettings> value) { gameSettings = std::move(value); }

  /// When this fails, the root machine stays in its start state.
  static Engine::Task<> InitFrameworkAsync(std::shared_ptr<GameSettings> settings);
  /// Hands one builder to every function that is declared with `FSMContructorAttribute`.
  static StateMachineConstructor ConstructFSM(const GameSettings& settings, ServiceProvider& serviceProvider);
  static bool HasStates(const StateMachine& fsm, const std::vector<std::string>& requiredStates);

private:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void DrawDebugOverlay() const;

  std::shared_ptr<GameSettings> gameSettings;
  bool initOnAwake = true;

  ENGINE_TYPE(GameFrameworkBootstrapper);
};

} // namespace Nimbrel::GameFramework
