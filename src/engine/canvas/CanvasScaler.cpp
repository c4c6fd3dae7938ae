/*
 * Works out how many pixels a canvas unit takes on a given screen, and fits the canvas again once
 * the scaler is enabled.
 */
#include "engine/canvas/CanvasScaler.h"

#include "engine/canvas/Canvas.h"
#include "engine/reflect/Register.h"

namespace Engine {

float CanvasScaler::ScaleFor(Vec2 screenSize) const {
  const Vec2 scales = screenSize / glm::max(referenceResolution, Vec2(1));
  if (keepsReferenceVisible)
    return std::min(scales.x, scales.y);
  const float match = Clamp01(matchWidthOrHeight);
  // A geometric mean, so opposite scales cancel out: 2 and 0.5 at a match of 0.5 give 1, not 1.25.
  return std::pow(scales.x, 1 - match) * std::pow(scales.y, match);
}

void CanvasScaler::OnEnable() {
  if (const Ref<Canvas> canvas = GetComponent<Canvas>())
    canvas->FitToScreen();
}

ENGINE_REGISTER(CanvasScaler, type) {
  type.Base<Component>()
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("keepsReferenceVisible", &CanvasScaler::keepsReferenceVisible);
}

} // namespace Engine
