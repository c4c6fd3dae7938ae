#pragma once

#include "minigames/components/DifficultyScaling.h"
#include "minigames/components/MinigameComponent.h"

namespace Engine {
class Text;
} // namespace Engine

namespace Kivo4 {

class Counter : public MinigameComponent {
public:
  /// Raises `onCountConditionMet` whenever the condition holds afterwards, not only the first time.
  void Add(float amount);
  void ResetCount() { currentCount = 0; }

private:
  void OnStart() override;
  void OnUpdate() override;

  float currentCount = 0;
  ECondition condition = ECondition::EqualsTo;
  float threshold = 0;
  DifficultyScaling<float> thresholdScaling;
  Engine::WiredEvent<> onCountConditionMet;
  Engine::Ref<Engine::Text> countLabel;

  /// Ticks never leave the count below 0.
  bool changeCurrentCountOverTime = false;
  float tickTimeLenght = 0;
  float countChangePerTick = 0;
  float currentTimer = 0;

  ENGINE_TYPE(Counter);
};

} // namespace Kivo4
