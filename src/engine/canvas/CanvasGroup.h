#pragma once

#include "engine/canvas/Widget.h"

namespace Engine {

/// Fades and switches its object and all below it. Opacity has no bearing on the pointer.
class CanvasGroup final : public Widget {
public:
  float Alpha() const { return alpha; }
  void SetAlpha(float value);
  /// When off, controls still stop the pointer but do nothing. They keep their look.
  bool Interactable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }
  /// When off, the pointer passes through.
  bool BlocksPointer() const { return blocksPointer; }
  void SetBlocksPointer(bool value);

private:
  void Affect(CanvasState& state) override;

  float alpha = 1;
  bool interactable = true;
  bool blocksPointer = true;

  ENGINE_TYPE(CanvasGroup);
};

} // namespace Engine
