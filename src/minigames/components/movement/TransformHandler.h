#pragma once

#include "engine/tween/TransformTweens.h"
#include "minigames/components/DifficultyScaling.h"
#include "minigames/components/MinigameComponent.h"

namespace Kivo4 {

class Interactable;

ENGINE_DEFINE_ENUM(ETransformHandlerMode, PathMovement, DirectionalMovement);

/// Moves an object in a straight line, or through waypoints and back to where it began.
class TransformHandler : public MinigameComponent {
public:
  /// Does nothing while its last movement lasts.
  void PlayMovement();
  void PlayMovementToLastInteractionPoint(Engine::Ref<Interactable> interactable);
  /// Moves its own object, whichever one its movements move.
  void SetPositionToLastInteractionPoint(Engine::Ref<Interactable> interactable);
  /// Either value stops the movement where it is.
  void SetRunningState(bool running) override;

private:
  void OnLoadedHidden() override;
  void OnStart() override;
  Engine::Transform& Moved() const;
  /// Its movements' calls are made once, and kept for each movement after.
  void MakeCalls();
  Engine::Tween MoveStraight();
  Engine::Tween MoveAlongPath() const;

  Engine::Ref<Engine::Transform> objectTransform;
  ETransformHandlerMode mode = ETransformHandlerMode::PathMovement;
  float duration = 0;
  DifficultyScaling<float> durationScaling;
  Engine::Ease ease = Engine::Ease::Default;

  std::vector<Engine::Ref<Engine::Transform>> targets;
  Engine::PathType pathType = Engine::PathType::Linear;
  bool loop = false;
  Engine::LoopType loopType = Engine::LoopType::Restart;
  bool lookAtTarget = false;

  bool moveTowardsTarget = false;
  Engine::Ref<Engine::GameObject> targetObject;
  Engine::Vec3 direction{0};

  Engine::Tween tween;
  bool moving = false;
  /// Where the straight movement began and where it ends.
  Engine::Vec3 from{0}, goal{0};
  Engine::Delegate<void(float)> stepStraight;
  Engine::Action beginStraight;
  Engine::Action ended;

  ENGINE_TYPE(TransformHandler);
};

} // namespace Kivo4
