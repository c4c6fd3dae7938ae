#pragma once

#include "minigames/components/TouchComponent.h"

namespace Kivo4 {

/// Tells which of eight ways a touch that began on its object went, however short the way.
class SwipeDetector : public TouchComponent {
private:
  void OnUpdate() override;
  void Report(Engine::Vec2 direction) const;

  Engine::WiredEvent<> onSwipeLeft, onSwipeRight, onSwipeUp, onSwipeDown;
  Engine::WiredEvent<> onSwipeUpLeft, onSwipeUpRight, onSwipeDownLeft, onSwipeDownRight;

  bool validTarget = false;
  Engine::Vec2 firstPressPos{0};

  ENGINE_TYPE(SwipeDetector);
};

} // namespace Kivo4
