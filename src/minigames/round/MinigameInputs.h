#pragma once

#include "engine/input/Input.h"
#include "engine/scene/Component.h"

namespace Kivo4 {

namespace Events {
struct MinigameStateChangedEvent;
}

/// A snapshot of the finger and the accelerometer, taken before anything else updates in each frame of play. Components
/// read this instead of the engine's input, so that a round can be recorded and replayed.
class MinigameInputs : public Engine::Component {
public:
  void Init();

  /// Outside "Play" and while the game is paused the snapshot stands still, and must not be acted on again.
  bool IsFresh() const { return takenInFrame == Engine::Time::FrameCount(); }
  /// 1 or 0: two fingers are no touch.
  int TouchCount() const { return touchCount; }
  /// The last touch that there was.
  const Engine::Touch& Touch() const { return touch; }
  /// In g, for minigames that ask for it.
  const Engine::Vec3& GyroAcceleration() const { return gyroAcceleration; }
  /// Counts only while a round is recorded or replayed.
  int CurrentFrame() const { return currentFrame; }
  Engine::Vec3 LastInteractionPoint() const { return Engine::Vec3(0); }
  /// The platform's first touch, past the snapshot.
  const Engine::Touch& GetTouch() const;

private:
  void OnUpdate() override;
  void OnStateChanged(const Events::MinigameStateChangedEvent&);
  void ReadDevice();
  void Replay();

  bool acceptInputs = false;
  std::int64_t takenInFrame = -1;
  int touchCount = 0;
  Engine::Touch touch;
  Engine::Vec3 gyroAcceleration{0};
  int currentFrame = 0;

  ENGINE_TYPE(MinigameInputs);
};

} // namespace Kivo4
