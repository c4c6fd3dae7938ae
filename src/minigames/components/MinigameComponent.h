#pragma once

#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/WiredEvent.h"

namespace Kivo4 {

namespace Events {
struct MinigameStateChangedEvent;
}
class MinigameController;
class MinigameService;

ENGINE_DEFINE_ENUM(ECondition, EqualsTo, GreaterThen, GreaterOrEqualTo, LessThen, LessOrEqualTo);
/// Each name is the text of an object's tag.
ENGINE_DEFINE_ENUM(ETag, Player, Interactable, Ink, ProximityTarget);

/// The base of the kit that minigames are assembled from. A component only raises events; the scene's wiring says what
/// they mean. It runs from the round's "Play" on, and the round's end does not stop it.
class MinigameComponent : public Engine::Component {
public:
  virtual void SetRunningState(bool running) { componentRunning = running; }
  /// For the spawner that has just made its object.
  void TriggerSpawnEvent();

  static bool ConditionFulfilled(ECondition condition, float value, float threshold);

protected:
  Engine::Ref<Kivo4::MinigameService> MinigameService();
  static Engine::Ref<MinigameController> Controller();
  /// It runs, and the round has not reached its outro.
  bool InPlay() const;
  int DifficultyLevel();

  /// Throws, naming the field, unless it is `assigned`.
  void Require(bool assigned, std::string_view label, std::string_view field) const;

  bool componentRunning = false;

private:
  void OnEnable() final;
  void OnRoundStateChanged(const Events::MinigameStateChangedEvent&) { TryEnterPlay(); }
  bool TryEnterPlay();

  Engine::WiredEvent<> onPlayStateEnterEvent;
  Engine::WiredEvent<> onSpawnEvent;
  Engine::Ref<Kivo4::MinigameService> minigameService;

  ENGINE_TYPE(MinigameComponent);
};

/// The base of components that only hold values, for wired calls to pass as their argument.
class MinigameComponentParameter : public Engine::Component {
  ENGINE_TYPE(MinigameComponentParameter);
};

} // namespace Kivo4
