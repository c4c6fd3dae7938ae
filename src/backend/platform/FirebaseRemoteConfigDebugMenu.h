#pragma once

#include "engine/scene/Component.h"

namespace Kivo4 {

/// A hidden list of the remote configuration. Tap the left and right halves of the screen in turn, eight quick taps
/// starting on the left, and hold the last for three seconds. The server settings can switch it off.
class FirebaseRemoteConfigDebugMenu : public Engine::Component {
private:
  void OnUpdate() override;
  void ListenForPattern();
  void DrawMenu();

  bool showMenu = false;
  int debugInputPatternIndex = 0;
  double lastTouchTime = 0;

  ENGINE_TYPE(FirebaseRemoteConfigDebugMenu);
};

} // namespace Kivo4
