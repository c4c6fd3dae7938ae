#pragma once

#include "engine/scene/Component.h"

namespace Kivo4 {

/// Shows each of a bean's facial expressions either whole or not at all, however two clips blend.
class Clamp_Animation_Scale : public Engine::Component {
private:
  void OnStart() override;
  void OnLateUpdate() override;

  std::vector<Engine::Ref<Engine::Transform>> transform_array;

  ENGINE_TYPE(Clamp_Animation_Scale);
};

} // namespace Kivo4
