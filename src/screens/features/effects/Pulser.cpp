/*
 * Swells a transform in a routine that another component hosts, after a delay.
 */
#include "screens/features/effects/Pulser.h"

using namespace Engine;

namespace Kivo4::UIEffects {

void Pulser::StartPulse(Vec3 scale, float duration, float startDelay, float peak, float frequency) {
  startScale = scale;
  scalar = peak;
  pulseFrequency = frequency;
  counter = duration;
  routineHost->StartRoutine(Pulse(startDelay));
}

Routine Pulser::Pulse(float startDelay) {
  co_await Delay(startDelay);
  for (float elapsed = 0; counter > 0;) {
    elapsed += Time::Delta();
    counter -= Time::Delta();
    // Runs from 0 to 1 and back in one cycle: at frequency 2 it is 0 at the start, 1 after 0.25
    // seconds and 0 after 0.5.
    const float swell = (1 - std::cos(elapsed * pulseFrequency * glm::two_pi<float>())) / 2;
    toPulse->SetLocalScale(Lerp(startScale, startScale * scalar, swell));
    co_await EndOfFrame();
  }
  toPulse->SetLocalScale(startScale);
}

} // namespace Kivo4::UIEffects
