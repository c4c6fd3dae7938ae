#pragma once

#include "engine/scene/Component.h"

namespace Kivo4 {

/// A marker for the boot scene, without behaviour.
class ScninitBase : public Engine::Component {
private:
  ENGINE_TYPE(ScninitBase);
};

} // namespace Kivo4
