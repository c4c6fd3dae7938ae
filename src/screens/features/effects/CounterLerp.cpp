/*
 * Writes a number to a label frame by frame as it moves between two values.
 */
#include "screens/features/effects/CounterLerp.h"

#include "engine/canvas/Text.h"

using namespace Engine;

namespace Kivo4::UIEffects {

void CounterLerp::StartConter(float seconds, float startingValue, float endValue, float startDelay, std::string text) {
  prefix = std::move(text);
  duration = counter = seconds;
  start = startingValue;
  end = endValue;
  textRef->StartRoutine(Count(startDelay));
}

Routine CounterLerp::Count(float startDelay) {
  co_await Delay(startDelay);
  while (counter > 0) {
    counter -= Time::Delta();
    // The fraction falls from 1 to 0, hence the swapped ends: from 0 to 100 over 2 seconds, 0.5
    // left gives 75.
    textRef->SetText(prefix + std::to_string(std::lrint(Lerp(end, start, counter / duration))));
    co_await EndOfFrame();
  }
}

} // namespace Kivo4::UIEffects
