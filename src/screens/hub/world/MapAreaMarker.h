#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Image;
}

namespace Kivo4 {

/// An area's place on the map, with the marks of the player's progress.
class MapAreaMarker : public Engine::Component {
public:
  /// The player stands on the current area as the bean that they have equipped.
  void Show(bool reached, bool isCompleted, bool isCurrent);

private:
  Engine::Ref<Engine::GameObject> locked, completed, line;
  Engine::Ref<Engine::Image> character;

  ENGINE_TYPE(MapAreaMarker);
};

} // namespace Kivo4
