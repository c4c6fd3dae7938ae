#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Camera;
class Timeline;
} // namespace Engine

namespace Kivo4 {

/// One of the four parts of a minigame's scene, by its object's name: "Intro", "Play", "OutroWin" or "OutroLose".
class MinigameControllerState : public Engine::Component {
public:
  /// None without one.
  Engine::Ref<Engine::Timeline> Timeline() const;
  /// The first among its children.
  Engine::Ref<Engine::Camera> Camera() const;

private:
  void OnCreate() override;

  mutable Engine::Ref<Engine::Camera> camera;

  ENGINE_TYPE(MinigameControllerState);
};

} // namespace Kivo4
