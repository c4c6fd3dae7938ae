#pragma once

#include "engine/reflect/Enum.h"
#include "engine/tasks/Task.h"
#include "ui/helpers/BaseBehaviour.h"

namespace Engine {
class Animator;
class RectTransform;
} // namespace Engine

namespace Kivo4 {

/// Marks the place, on or within a highlighted element, at which the hand points.
class FTUEHandTarget : public Nimbrel::BaseBehaviour {
  ENGINE_TYPE(FTUEHandTarget);
};

ENGINE_DEFINE_ENUM(FTUEHandGesture, None, Point, Tap, DoubleTap, SwipeUp, SwipeDown, SwipeLeft, SwipeRight);

/// The tutorial's pointing hand. Its own position is the fingertip.
class FTUEHand : public Nimbrel::BaseBehaviour {
public:
  using Gesture = FTUEHandGesture;

  static Engine::Ref<FTUEHandTarget> TryFindTargetInChildren(const Engine::GameObject& parent);

  /// Follows the element's pivot from now on, and starts the gesture in the next frame. `None` hides the hand.
  void ShowOnTarget(Engine::Ref<Engine::RectTransform> targetRT, Gesture handGesture, Engine::Vec2 handOffset,
                    float handZRotation);
  void ShowOnTarget(const FTUEHandTarget& marker, Gesture handGesture, Engine::Vec2 handOffset, float handZRotation);
  /// In the middle of a rectangle of the world, unless it still follows an element.
  Engine::Task<> ShowOnTarget(Engine::Rect area, Gesture handGesture);
  void PlayAnimation(Gesture handGesture);
  void Hide();

  /// For developers: every gesture in turn.
  Engine::Task<> TestRunHandAnimations(Engine::Vec3 targetPosition, int delayInSeconds);

private:
  void OnLateUpdate() override;
  void OnDisable() override { target = nullptr; }

  Engine::Ref<Engine::Animator> animator;
  float scale = 0.7f;

  Engine::Ref<Engine::RectTransform> target;
  Engine::Vec2 offset{0};

  ENGINE_TYPE(FTUEHand);
};

} // namespace Kivo4
