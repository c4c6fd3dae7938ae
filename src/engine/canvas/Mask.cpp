#include "engine/canvas/Mask.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Transform.h"

namespace Engine {

void RectMask::Clip(const RectTransform& rect, CanvasState& state) {
  const Rect bounds = state.BoundsOf(rect);
  state.clip = bounds.Intersection(state.clip.value_or(bounds));
}

void Mask::AffectChildren(CanvasState& state) {
  RectMask::AffectChildren(state);
  const Ref<Graphic> graphic = GetComponent<Graphic>();
  if (!graphic || state.clip->IsEmpty())
    return;
  std::optional<AlphaMask> shape = graphic->MaskShape(GetRect().RootCanvas()->ScaleFactor());
  if (!shape) {
    // What masks by nothing holds no picture, so that the atlas may let go of its page.
    shown.reset();
    return;
  }
  Mat4 toCanvas = state.toCanvas * GetTransform().LocalToWorld();
  // The shape is flat, and its object may well have no depth.
  toCanvas[2] = {0, 0, 1, 0};
  shape->toUnit *= glm::inverse(toCanvas);
  if (!shown || *shown != *shape)
    shown = std::make_shared<AlphaMask>(std::move(*shape));
  state.mask = shown;
}

void Mask::OnDisable() {
  RectMask::OnDisable();
  shown.reset();
}

ENGINE_REGISTER(RectMask, type) {
  type.Base<Widget>();
}

ENGINE_REGISTER(Mask, type) {
  type.Base<RectMask>().Field("showGraphic", &Mask::showGraphic);
}

} // namespace Engine
