#pragma once

#include "engine/canvas/Control.h"
#include "engine/canvas/Text.h"

namespace Kivo4 {

/// Shows on the button of a rewarded advert that the adverts' pause is still running: the button is off, and
/// `waitPart` stands in place of `readyPart`, its `waitText` counting the time left down, until the next advert may be
/// offered.
class RewardAdWait : public Engine::Component {
public:
  bool Waiting() const { return waiting; }

private:
  void OnUpdate() override;
  void Show(bool wait);

  Engine::Ref<Engine::Control> button;
  Engine::Ref<Engine::GameObject> waitPart;
  Engine::Ref<Engine::Text> waitText;
  /// Hidden while the wait is shown. May be absent.
  Engine::Ref<Engine::GameObject> readyPart;

  bool waiting = false;

  ENGINE_TYPE(RewardAdWait);
};

} // namespace Kivo4
