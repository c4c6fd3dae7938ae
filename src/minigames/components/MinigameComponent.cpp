/*
 * Starts a component once its round is in play and gives derived components their way to the
 * round's controller, the session's service and the difficulty. Enabling tries to enter play at
 * once and listens for state changes only if that fails; each change then tries again. A component
 * that is already running is never entered twice.
 */
#include "minigames/components/MinigameComponent.h"

#include "engine/reflect/Register.h"
#include "events/EventManager.h"
#include "events/MinigameEvents.h"
#include "framework/services/Service.h"
#include "minigames/round/FSM_Minigame.h"
#include "minigames/round/MinigameController.h"
#include "minigames/session/MinigameService.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(MinigameComponent, type) {
  type.Base<Component>()
      .Field("onPlayStateEnterEvent", &MinigameComponent::onPlayStateEnterEvent)
      .Field("onSpawnEvent", &MinigameComponent::onSpawnEvent)
      .Field("componentRunning", &MinigameComponent::componentRunning)
      .Method("SetRunningState", &MinigameComponent::SetRunningState)
      .Method("TriggerSpawnEvent", &MinigameComponent::TriggerSpawnEvent);
}

ENGINE_REGISTER(MinigameComponentParameter, type) {
  type.Base<Component>();
}

void MinigameComponent::OnEnable() {
  if (!TryEnterPlay())
    Nimbrel::Events::EventManager::Listen<Events::MinigameStateChangedEvent>(
        {this, &MinigameComponent::OnRoundStateChanged});
}

bool MinigameComponent::TryEnterPlay() {
  if (componentRunning || !FSM_Minigame::IsInState(RoundState::Play))
    return false;
  // Running is set before the event is raised, so that a wired call which does nothing on an idle
  // component already works.
  SetRunningState(true);
  onPlayStateEnterEvent();
  return true;
}

// Starts the component whatever state the round is in. As it then counts as running,
// `TryEnterPlay` will not raise `onPlayStateEnterEvent` for it.
void MinigameComponent::TriggerSpawnEvent() {
  SetRunningState(true);
  onSpawnEvent();
}

// Compares exactly, with no tolerance: 2.999 against a threshold of 3 fails `EqualsTo` and passes
// `LessThen`.
bool MinigameComponent::ConditionFulfilled(ECondition condition, float value, float threshold) {
  switch (condition) {
  case ECondition::EqualsTo: return value == threshold;
  case ECondition::GreaterThen: return value > threshold;
  case ECondition::GreaterOrEqualTo: return value >= threshold;
  case ECondition::LessThen: return value < threshold;
  case ECondition::LessOrEqualTo: return value <= threshold;
  }
  // Reached only with a value that is none of the enumerators.
  throw InvalidOperationException("Invalid direction: " + EnumName(condition));
}

// Looked up at the first call and kept for later ones.
Ref<MinigameService> MinigameComponent::MinigameService() {
  if (!minigameService)
    minigameService = Nimbrel::GameFramework::Service::Get<Kivo4::MinigameService>();
  return minigameService;
}

Ref<MinigameController> MinigameComponent::Controller() {
  return MinigameController::Instance();
}

bool MinigameComponent::InPlay() const {
  return componentRunning && Controller()->MinigameRunning();
}

int MinigameComponent::DifficultyLevel() {
  return MinigameService()->CalculateDifficultyLevel();
}

void MinigameComponent::Require(bool assigned, std::string_view label, std::string_view field) const {
  if (!assigned)
    throw InvalidOperationException(
        fmt::format("{}: \"{}\" has not been assigned on [{}]. Please assign it.", label, field, Name()));
}

} // namespace Kivo4
