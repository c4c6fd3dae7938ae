/*
 * Keeps a value within its range and shows it by placing a fill and a handle on their tracks.
 * Drags and changed limits go through SetValue, which notifies listeners only if the value that
 * results differs.
 */
#include "engine/canvas/Slider.h"

#include "engine/reflect/Register.h"

namespace Engine {

void Slider::SetValue(float newValue) {
  const float before = value;
  SetValueWithoutNotify(newValue);
  if (value != before)
    onValueChanged(value);
}

void Slider::SetValueWithoutNotify(float newValue) {
  // Rounds before clamping, so a limit that is not whole can still be the value: with a maximum of
  // 2.5, 2.7 rounds to 3 and ends at 2.5. If the limits cross, the minimum wins.
  value = std::max(minValue, std::min(wholeNumbers ? std::round(newValue) : newValue, maxValue));
  Show();
}

void Slider::SetMinValue(float newMin) {
  minValue = newMin;
  SetValue(value);
}

void Slider::SetMaxValue(float newMax) {
  maxValue = newMax;
  SetValue(value);
}

float Slider::NormalizedValue() const {
  return maxValue > minValue ? Clamp01((value - minValue) / (maxValue - minValue)) : 0;
}

void Slider::OnFieldsChanged() {
  Control::OnFieldsChanged();
  if (IsActiveAndEnabled())
    Show();
}

void Slider::OnEnable() {
  Control::OnEnable();
  Show();
}

void Slider::Affect(CanvasState& state) {
  // A bar without a handle skips the control's own effect and lets the pointer through.
  if (handle)
    Control::Affect(state);
  else
    state.blocksPointer = false;
}

void Slider::OnDrag(const Pointer& pointer) {
  if (!handle || !IsUsable())
    return;
  if (const std::optional<float> along = AlongTrack(*handle, pointer, vertical))
    SetValue(Lerp(minValue, maxValue, *along));
}

void Slider::Show() const {
  const float part = NormalizedValue();
  if (fill) {
    // Anchors that met would let it take the size of its sprite.
    PlaceOnTrack(*fill, 0, std::max(part, 1e-6f), vertical);
  }
  if (handle)
    PlaceOnTrack(*handle, part, part, vertical);
}

ENGINE_REGISTER(Slider, type) {
  type.Base<Control>()
      .Field("value", &Slider::value)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("vertical", &Slider::vertical)
      .Field("fill", &Slider::fill)
      .Field("handle", &Slider::handle)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Method("SetValue", &Slider::SetValue);
}

} // namespace Engine
