#pragma once

#include "engine/canvas/Control.h"
#include "engine/scene/WiredEvent.h"

namespace Engine {

/// A handle that covers a part of its parent and slides along it. The value runs from 0 at the bottom or left to 1.
class Scrollbar : public Control, public IDragHandler {
public:
  float Value() const { return value; }
  /// Clamps it, and raises `onValueChanged` if that is a change.
  void SetValue(float newValue);
  /// The part of the track that the handle covers.
  float HandleSize() const { return handleSize; }
  void SetHandleSize(float part);
  bool IsVertical() const { return vertical; }

  WiredEvent<float> onValueChanged;

private:
  void OnEnable() override;
  void OnPointerDown(const Pointer& pointer) override;
  void OnDrag(const Pointer& pointer) override;
  void Show() const;

  float value = 0;
  float handleSize = 0.2f;
  bool vertical = true;
  Ref<RectTransform> handle;
  /// From the handle's start to where it was taken hold of.
  float grip = 0;

  ENGINE_TYPE(Scrollbar);
};

} // namespace Engine
