#pragma once

#include "engine/scene/Component.h"

namespace Kivo4 {

/// An area's place on the map, with the marks of the player's progress.
class MapAreaMarker : public Engine::Component {
public:
  void Show(bool reached, bool isCompleted, bool isCurrent);

private:
  Engine::Ref<Engine::GameObject> locked, completed, line, character;

  ENGINE_TYPE(MapAreaMarker);
};

} // namespace Kivo4
