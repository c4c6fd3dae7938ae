/*
 * Maps a value to a handle's place on its track and back. The handle starts at value * (1 -
 * handleSize), and a drag inverts that after taking off the grip noted at the press.
 */
#include "engine/canvas/Scrollbar.h"

#include "engine/reflect/Register.h"

namespace Engine {

void Scrollbar::SetValue(float newValue) {
  if (std::exchange(value, Clamp01(newValue)) == Clamp01(newValue))
    return;
  Show();
  onValueChanged(value);
}

void Scrollbar::SetHandleSize(float part) {
  handleSize = std::clamp(part, 0.05f, 1.f);
  Show();
}

void Scrollbar::OnEnable() {
  Control::OnEnable();
  Show();
}

void Scrollbar::OnPointerDown(const Pointer& pointer) {
  if (!handle)
    return;
  // With a value of 0.5 and a size of 0.2 the handle starts at 0.4, so a press at 0.45 grips it at
  // 0.05. A press outside centres the handle there.
  grip = AlongTrack(*handle, pointer, vertical).value_or(0) - value * (1 - handleSize);
  if (grip < 0 || grip > handleSize) {
    grip = handleSize / 2;
    OnDrag(pointer);
  }
}

void Scrollbar::OnDrag(const Pointer& pointer) {
  if (!handle || !IsUsable() || handleSize >= 1)
    return;
  if (const std::optional<float> along = AlongTrack(*handle, pointer, vertical))
    SetValue((*along - grip) / (1 - handleSize));
}

void Scrollbar::Show() const {
  const float start = value * (1 - handleSize);
  if (handle)
    PlaceOnTrack(*handle, start, start + handleSize, vertical);
}

ENGINE_REGISTER(Scrollbar, type) {
  type.Base<Control>()
      .Field("value", &Scrollbar::value)
      .Field("handleSize", &Scrollbar::handleSize)
      .Field("vertical", &Scrollbar::vertical)
      .Field("handle", &Scrollbar::handle)
      .Field("onValueChanged", &Scrollbar::onValueChanged);
}

} // namespace Engine
