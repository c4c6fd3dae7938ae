#pragma once

#include "engine/tasks/Routine.h"

namespace Engine {
class Text;
}

namespace Kivo4::UIEffects {

/// Counts the number on a label from one value to another. The count runs on the label, and ends when that is hidden.
class CounterLerp : public Engine::Object {
public:
  explicit CounterLerp(Engine::Ref<Engine::Text> textRef) : textRef(std::move(textRef)) {}

  /// Times are seconds. A count that takes no time writes nothing.
  void StartConter(float duration, float startingValue, float endValue, float startDelay, std::string prefix = {});

private:
  Engine::Routine Count(float startDelay);

  float duration = 0;
  float start = 0;
  float end = 0;
  float counter = 0;
  std::string prefix;
  Engine::Ref<Engine::Text> textRef;
};

} // namespace Kivo4::UIEffects
