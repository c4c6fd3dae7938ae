/*
 * Passes opacity and the pointer switch down through `CanvasState`, while the interactable flag
 * stays out of it and is read by `Control::IsUsable` as it climbs the parents.
 */
#include "engine/canvas/CanvasGroup.h"

#include "engine/reflect/Register.h"

namespace Engine {

void CanvasGroup::SetAlpha(float value) {
  if (std::exchange(alpha, Clamp01(value)) != Clamp01(value))
    GetRect().InvalidateDrawing();
}

void CanvasGroup::SetBlocksPointer(bool value) {
  if (std::exchange(blocksPointer, value) != value)
    GetRect().InvalidateDrawing();
}

void CanvasGroup::Affect(CanvasState& state) {
  // Groups within groups multiply: 0.5 inside 0.5 shows at 0.25.
  state.tint.a *= Clamp01(alpha);
  state.blocksPointer = state.blocksPointer && blocksPointer;
}

ENGINE_REGISTER(CanvasGroup, type) {
  type.Base<Widget>()
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksPointer", &CanvasGroup::blocksPointer);
}

} // namespace Engine
