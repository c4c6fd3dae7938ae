#pragma once

#include "engine/scene/Component.h"

namespace Kivo4 {

class Toggler;

/// A member of a `Toggler`. Switching its object on, by whatever means, switches the other members off.
class TogglerObject : public Engine::Component {
public:
  void Init(Engine::Ref<Toggler> owner) { toggler = std::move(owner); }
  void SetActive(bool active);

private:
  void OnEnable() override;
  void OnDisable() override { justActivated = false; }

  Engine::Ref<Toggler> toggler;
  /// The toggler knows that it is on.
  bool justActivated = false;

  ENGINE_TYPE(TogglerObject);
};

} // namespace Kivo4
