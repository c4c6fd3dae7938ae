#pragma once

#include "engine/scene/Component.h"
#include "minigames/records/MinigameData.h"

namespace Engine {
class Camera;
}

namespace Kivo4 {

namespace Events {
struct MinigameStateChangedEvent;
}
class MinigameControllerState;
class MinigameInputs;
struct MinigameOutcomeRecap;

/// A minigame scene's side of its round: it switches the scene's four parts, runs the timer, decides the outcome once,
/// and leaves the session. The scene's wiring says what wins and what loses.
class MinigameController : public Engine::Component {
public:
  /// None between rounds.
  static Engine::Ref<MinigameController> Instance();

  /// For the round machine, once the scene has loaded. Fails for a scene that lacks its inputs or one of its parts.
  Engine::Task<> Init();

  /// Only the first outcome during "Play" counts. It is scored at once, and the outro begins `delay` seconds later.
  void TriggerMinigameWin(float delay = 0) { TriggerMinigameOutcome(EMinigameOutcome::Win, delay).Detach(); }
  void TriggerMinigameLose(float delay = 0) { TriggerMinigameOutcome(EMinigameOutcome::Lose, delay).Detach(); }
  Engine::Task<> TriggerMinigameOutcome(EMinigameOutcome outcome, float delay);
  /// Reports the session, ends it and returns to the hub. It runs on after the scene is gone; a second call is ignored.
  Engine::Task<> QuitToHub();

  /// From "Play" until the outro begins or the player quits.
  bool MinigameRunning() const { return minigameRunning; }
  /// Seconds left, and seconds in all.
  float CurrentTimer() const { return currentTimer; }
  float StartTimer() const { return startTimer; }
  /// Null until the round is decided.
  const std::shared_ptr<MinigameOutcomeRecap>& OutcomeRecap() const { return recap; }
  int DifficultyLevel() const;

  Engine::Ref<MinigameInputs> Inputs() const { return inputs; }
  /// Of the part that is shown.
  Engine::Ref<Engine::Camera> Camera() const;
  Engine::Ref<Engine::Camera> GetPlayStateCamera() const;

private:
  using State = Engine::Ref<MinigameControllerState>;

  void OnCreate() override;
  void OnUpdate() override;

  /// False when the scene does not hold the four states; throws when one of them is misnamed.
  bool FindStates();
  void ShowOnly(const State& shown);
  void SetupTimerDifficulty();
  void OnStateChanged(const Events::MinigameStateChangedEvent& change);
  void OnIntroStateEntered();
  void OnPlayStateEntered();
  Engine::Task<> OnOutroStateEntered();
  void OnOutroTimelineEnded();
  void ReportEnd(EMinigameOutcome outcome, float timeRemaining, int streak, int score);

  State activeControllerState;
  State introMGControllerState;
  State playMGControllerState;
  State outroWinMGControllerState;
  State outroLoseMGControllerState;
  Engine::Ref<MinigameInputs> inputs;
  std::shared_ptr<MinigameOutcomeRecap> recap;
  float currentTimer = 0;
  float startTimer = 0;
  bool endTriggered = false;
  bool minigameRunning = false;
  bool quitting = false;

  ENGINE_TYPE(MinigameController);
};

} // namespace Kivo4
