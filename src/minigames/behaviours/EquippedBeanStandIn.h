#pragma once

#include "engine/scene/Component.h"

namespace Kivo4 {

/// Marks the bean that a scene's file places as the player's own. When the scene comes to life it gives way to the bean
/// the player has equipped, at the same place and under the same name, so that the scene's timelines move and cue that
/// one instead. With none equipped, or one without a model, the placed bean stays.
class EquippedBeanStandIn : public Engine::Component {
private:
  void OnCreate() override;

  ENGINE_TYPE(EquippedBeanStandIn);
};

} // namespace Kivo4
