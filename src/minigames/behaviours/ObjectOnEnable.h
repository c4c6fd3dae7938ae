/*
 * Forwards the enable and disable callbacks of a component to two events that a scene can wire.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WiredEvent.h"

namespace Kivo4 {

class ObjectOnEnable : public Engine::Component {
private:
  void OnEnable() override { onEnable(); }
  void OnDisable() override { onDisable(); }

  Engine::WiredEvent<> onEnable, onDisable;

  ENGINE_TYPE(ObjectOnEnable);
};

} // namespace Kivo4
