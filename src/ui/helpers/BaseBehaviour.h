#pragma once

#include "engine/scene/Component.h"

namespace Nimbrel {

/// A base for components that act when they start and when they are destroyed.
class BaseBehaviour : public Engine::Component {
protected:
  void OnStart() override {}
  void OnDestroy() override {}

private:
  ENGINE_TYPE(BaseBehaviour);
};

} // namespace Nimbrel
