#pragma once

#include "engine/scene/Component.h"

namespace Kivo4 {

/// Shows one of several objects at a time.
class RandomiseChild : public Engine::Component {
public:
  /// It may pick the same one again.
  void ToggleNewRandomChild();
  void ToggleChildInSequence();

private:
  void OnEnable() override;
  void Show(Engine::Ref<Engine::GameObject> child);

  bool autoGrabChildren = true;
  bool randomiseOnEnable = false;
  std::vector<Engine::Ref<Engine::GameObject>> children;
  Engine::Ref<Engine::GameObject> activeChild;

  ENGINE_TYPE(RandomiseChild);
};

} // namespace Kivo4
