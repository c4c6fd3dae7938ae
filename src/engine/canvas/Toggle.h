#pragma once

#include "engine/canvas/Control.h"
#include "engine/scene/WiredEvent.h"

namespace Engine {

/// Flips when clicked, and shows `whenOn` or `whenOff`.
class Toggle : public Control {
public:
  Toggle() : Control(0.95f) {}

  bool IsOn() const { return isOn; }
  /// Raises `onValueChanged` if that is a change.
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  void OnFieldsChanged() override;

  WiredEvent<bool> onValueChanged;

private:
  void OnEnable() override;
  void OnPointerClick(const Pointer& pointer) override;
  void Show() const;

  bool isOn = false;
  Ref<GameObject> whenOn;
  Ref<GameObject> whenOff;

  ENGINE_TYPE(Toggle);
};

} // namespace Engine
