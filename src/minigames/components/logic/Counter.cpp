/*
 * Keeps a number that callers or a timer change, and raises an event when it meets a condition.
 * Timer ticks go through Add too, so both ways test the condition alike.
 */
#include "minigames/components/logic/Counter.h"

#include "engine/base/Numbers.h"
#include "engine/canvas/Text.h"
#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(Counter, type) {
  type.Base<MinigameComponent>()
      .Field("currentCount", &Counter::currentCount)
      .Field("condition", &Counter::condition)
      .Field("threshold", &Counter::threshold)
      .Field("onCountConditionMet", &Counter::onCountConditionMet)
      .Field("countLabel", &Counter::countLabel)
      .Field("changeCurrentCountOverTime", &Counter::changeCurrentCountOverTime)
      .Field("tickTimeLenght", &Counter::tickTimeLenght)
      .Field("countChangePerTick", &Counter::countChangePerTick)
      .Method("Add", &Counter::Add)
      .Method("ResetCount", &Counter::ResetCount);
  DescribeScaling(type, "threshold", &Counter::thresholdScaling);
}

void Counter::OnStart() {
  if (thresholdScaling.enabled)
    threshold = thresholdScaling.At(DifficultyLevel());
}

void Counter::Add(float amount) {
  // The count changes even while the component is stopped; only the event is held back.
  currentCount += amount;
  if (ConditionFulfilled(condition, currentCount, threshold) && componentRunning)
    onCountConditionMet();
}

void Counter::OnUpdate() {
  if (!componentRunning)
    return;
  if (changeCurrentCountOverTime) {
    currentTimer += Time::Delta();
    if (currentTimer >= tickTimeLenght) {
      // Time beyond the tick is dropped: with a tick of 1 and frames of 0.3 seconds, it ticks at
      // 1.2 and starts again from 0.
      currentTimer = 0;
      Add(countChangePerTick);
      // Applied after Add has tested the condition: a count of 1 changed by -3 is tested as -2,
      // then stored as 0.
      currentCount = std::max(currentCount, 0.f);
    }
  }
  if (countLabel)
    countLabel->SetText(FormatNumber(currentCount));
}

} // namespace Kivo4
