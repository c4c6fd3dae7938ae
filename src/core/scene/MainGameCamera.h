#pragma once

#include "engine/scene/Component.h"

namespace Kivo4 {

/// On the hub's main camera, so that it can be found while it is switched off.
class MainGameCamera : public Engine::Component {
public:
  /// The one created last; none once that is destroyed.
  static Engine::Ref<MainGameCamera> Instance();

private:
  void OnCreate() override;

  ENGINE_TYPE(MainGameCamera);
};

} // namespace Kivo4
