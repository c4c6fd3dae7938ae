#pragma once

#include "engine/canvas/Control.h"
#include "engine/scene/WiredEvent.h"

namespace Engine {

/// A value in a range. `fill` stretches over that part of its parent, and `handle` sits at that point of its own.
/// Without a handle it is a progress bar, which the pointer passes through.
class Slider : public Control, public IDragHandler {
public:
  float Value() const { return value; }
  /// Clamps it, and raises `onValueChanged` if that is a change.
  void SetValue(float newValue);
  void SetValueWithoutNotify(float newValue);
  float MinValue() const { return minValue; }
  void SetMinValue(float newMin);
  float MaxValue() const { return maxValue; }
  void SetMaxValue(float newMax);
  /// From 0 to 1; 0 in an empty range.
  float NormalizedValue() const;

  void OnFieldsChanged() override;

  WiredEvent<float> onValueChanged;

private:
  void OnEnable() override;
  void Affect(CanvasState& state) override;
  bool CatchesPointer() const override { return static_cast<bool>(handle); }
  void OnPointerDown(const Pointer& pointer) override { OnDrag(pointer); }
  bool WantsDrag(Vec2) const override { return handle && IsUsable(); }
  void OnDrag(const Pointer& pointer) override;
  void Show() const;

  float value = 0;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool vertical = false;
  Ref<RectTransform> fill;
  Ref<RectTransform> handle;

  ENGINE_TYPE(Slider);
};

} // namespace Engine
