#pragma once

#include "engine/scene/Component.h"

/// Writes the library's version and revision on its object's label.
class VersionNumber_Display : public Engine::Component {
  void OnStart() override;

  ENGINE_TYPE(VersionNumber_Display);
};
