#pragma once

#include "engine/input/Input.h"
#include "engine/scene/Component.h"

namespace Nimbrel {

/// Saves a picture of the screen at the press of a key. It switches itself off whenever it is enabled, so in this game
/// it never does.
class Screenshot final : public Engine::Component {
private:
  void OnEnable() override { SetEnabled(false); }
  void OnUpdate() override;
  void Capture() const;

  std::vector<Engine::Key> keyToHold{Engine::Key::Shift};
  Engine::Key keyToPress = Engine::Key::S;
  int sizeMultiplier = 1;

  ENGINE_TYPE(Screenshot);
};

} // namespace Nimbrel
