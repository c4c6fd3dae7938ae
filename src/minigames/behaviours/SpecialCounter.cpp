/*
 * Moves a progress between 0 and 1 and raises events when it arrives at either end. The setters
 * and adjustments just store values, which Advance applies in the next update unless the timer is
 * stuck. The scaled progress is sent out in every update, moving or not.
 */
#include "minigames/behaviours/SpecialCounter.h"

#include "engine/base/Log.h"
#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(SpecialCounter, type) {
  type.Base<Component>()
      .Field("printLogs", &SpecialCounter::printLogs)
      .Field("timer", &SpecialCounter::timer)
      .Field("rate", &SpecialCounter::rate)
      .Field("state", &SpecialCounter::state)
      .Field("stickToStart", &SpecialCounter::stickToStart)
      .Field("stickToEnd", &SpecialCounter::stickToEnd)
      .Field("timerStuck", &SpecialCounter::timerStuck)
      .Field("timerToUpdateMultiplier", &SpecialCounter::timerToUpdateMultiplier)
      .Field("OnHitStart", &SpecialCounter::onHitStart)
      .Field("OnHitEnd", &SpecialCounter::onHitEnd)
      .Field("OnUpdate", &SpecialCounter::onUpdate)
      .Method("SetState", Overload<State>(&SpecialCounter::SetState))
      .Method("SetState", Overload<int>(&SpecialCounter::SetState))
      .Method("SetRate", &SpecialCounter::SetRate)
      .Method("Add", &SpecialCounter::Add)
      .Method("Subtract", &SpecialCounter::Subtract);
}

void SpecialCounter::Report(std::string_view what) const {
  if (printLogs)
    Log::Info("SpecialCounter in {}. {}.", Name(), what);
}

void SpecialCounter::OnStart() {
  Report(fmt::format("State {}. Rate {}", EnumName(state), rate));
}

void SpecialCounter::SetState(State value) {
  state = value;
  Report("Updated State " + EnumName(state));
}

void SpecialCounter::SetRate(float value) {
  rate = value;
  Report(fmt::format("Updated Rate {}", rate));
}

void SpecialCounter::OnUpdate() {
  // While stuck, the progress holds still and manual adjustments collect until it is freed.
  if (!timerStuck)
    Advance();
  // Clamped after scaling: a progress of 0.6 with a multiplier of 2 is sent as 1.
  onUpdate(Clamp01(timer * timerToUpdateMultiplier));
}

void SpecialCounter::Advance() {
  const float increment = (state == State::Grow ? rate : -rate) * Time::Delta();
  // The exchange empties the adjustments, so each counts once. They work in the Stable state too:
  // at 0.5, Add(0.2) leads to 0.7.
  const float next = Clamp01(timer + (state == State::Stable ? 0 : increment) + std::exchange(manualAdjustments, 0));
  // No change means no event, so resting at an end does not raise it again in each frame, and a
  // counter that begins at 0 does not report the start.
  if (std::exchange(timer, next) == next)
    return;
  // An exact comparison will do, since clamping gives exactly 0 or 1 at the ends.
  if (next == 0) {
    Report("Hit Start");
    onHitStart();
    // Set after the event, and with |= so that a timer already stuck stays stuck when stickToStart
    // is off.
    timerStuck |= stickToStart;
  } else if (next == 1) {
    Report("Hit End");
    onHitEnd();
    timerStuck |= stickToEnd;
  } else if (printLogs) {
    Report(fmt::format("State {}. Rate {}. Increment {:.4f}. Current progress {:.4f}", EnumName(state), rate, increment,
                       timer));
  }
}

} // namespace Kivo4
