#pragma once

#include "engine/reflect/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/WiredEvent.h"

namespace Kivo4 {

/// A progress from 0 to 1 that grows or shrinks at a rate, and reports when it reaches an end.
class SpecialCounter : public Engine::Component {
public:
  enum class State { Shrink = -1, Stable = 0, Grow = 1 };
  ENGINE_NESTED_ENUM(State, Shrink, Stable, Grow);

  void SetState(State value);
  void SetState(int value) { SetState(static_cast<State>(value)); }
  void SetRate(float value);
  /// These two take effect in its next update.
  void Add(float value) { manualAdjustments += value; }
  void Subtract(float value) { manualAdjustments -= value; }

private:
  void OnStart() override;
  void OnUpdate() override;
  void Advance();
  void Report(std::string_view what) const;

  bool printLogs = false;
  float timer = 0;
  /// For each second.
  float rate = 1;
  State state = State::Stable;
  bool stickToStart = false, stickToEnd = false;
  bool timerStuck = false;
  Engine::WiredEvent<> onHitStart, onHitEnd;
  Engine::WiredEvent<float> onUpdate;
  float timerToUpdateMultiplier = 1;

  float manualAdjustments = 0;

  ENGINE_TYPE(SpecialCounter);
};

} // namespace Kivo4
