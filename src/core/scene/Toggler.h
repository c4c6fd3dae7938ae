#pragma once

#include "engine/scene/Component.h"

namespace Kivo4 {

class TogglerObject;

/// A group of objects of which one is active at a time.
class Toggler : public Engine::Component {
public:
  void DeselectAll(int excludeIndex) const;
  /// Switches the other members off.
  void Activating(const Engine::Ref<TogglerObject>& enabledObject) const;
  void SetActiveAtIndex(int index) const;

private:
  void OnEnable() override;

  std::vector<Engine::Ref<TogglerObject>> togglerObjects;

  ENGINE_TYPE(Toggler);
};

} // namespace Kivo4
