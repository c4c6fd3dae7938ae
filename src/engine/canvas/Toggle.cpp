/*
 * Stores a boolean and shows one of two objects for it; Show does the switching for all paths.
 * Clicks go through SetIsOn, so they raise the event too.
 */
#include "engine/canvas/Toggle.h"

#include "engine/reflect/Register.h"

namespace Engine {

void Toggle::SetIsOn(bool value) {
  if (value == isOn)
    return;
  // Stored and shown first, so a listener that asks IsOn gets the new value.
  SetIsOnWithoutNotify(value);
  onValueChanged(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn = value;
  Show();
}

void Toggle::OnFieldsChanged() {
  Control::OnFieldsChanged();
  // An inactive toggle can wait, since OnEnable shows the state.
  if (IsActiveAndEnabled())
    Show();
}

void Toggle::OnEnable() {
  Control::OnEnable();
  Show();
}

void Toggle::OnPointerClick(const Pointer&) {
  if (!IsUsable())
    return;
  AnnounceClick();
  SetIsOn(!isOn);
}

void Toggle::Show() const {
  if (whenOn)
    whenOn->SetActive(isOn);
  if (whenOff)
    whenOff->SetActive(!isOn);
}

ENGINE_REGISTER(Toggle, type) {
  type.Base<Control>()
      .Field("isOn", &Toggle::isOn)
      .Field("whenOn", &Toggle::whenOn)
      .Field("whenOff", &Toggle::whenOff)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Method("SetIsOn", &Toggle::SetIsOn);
}

} // namespace Engine
