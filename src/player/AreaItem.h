#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Animator;
}

namespace Kivo4 {

/// A decoration of an area. Its object's name is its id in the world settings.
class AreaItem : public Engine::Component {
public:
  const std::string& Id() const { return Name(); }

  void Hide();
  void Reveal(bool shouldSparkle) { Show(Pose::Revealing, shouldSparkle); }
  void RevealImmediate(bool shouldSparkle) { Show(Pose::Shown, shouldSparkle); }
  /// The sparkle stays on until the next `Hide`.
  void ShowSparkle();

private:
  /// The values of the animator's "Reveal".
  enum class Pose { Hidden, Revealing, Shown };

  void Show(Pose pose, bool shouldSparkle);
  void SetPose(Pose pose);

  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<Engine::GameObject> sparkleObject;

  ENGINE_TYPE(AreaItem);
};

} // namespace Kivo4
