/*
 * Builds a canvas object from the authored settings, with an "Offset" child below it to hold
 * panels. The scaler is optional, and its reference resolution comes from the panel settings,
 * while the rest comes from this asset.
 */
#include "ui/panels/UICanvasSettings.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/reflect/Register.h"
#include "ui/panels/UIPanelSettings.h"

using namespace Engine;

namespace Nimbrel::UIPanels {

ENGINE_REGISTER(UICanvasSettings, type) {
  type.Base<Asset>()
      .Field("sortingLayer", &UICanvasSettings::sortingLayer)
      .Field("sortingOrder", &UICanvasSettings::sortingOrder)
      .Field("screenSpaceCameraMode", &UICanvasSettings::screenSpaceCameraMode)
      .Field("hasGraphicRaycaster", &UICanvasSettings::hasGraphicRaycaster)
      .Field("affectedBySafeArea", &UICanvasSettings::affectedBySafeArea)
      .Field("hasCanvasScaler", &UICanvasSettings::hasCanvasScaler)
      .Field("scalerMatchWidthHeight", &UICanvasSettings::scalerMatchWidthHeight);
}

Ref<Canvas> UICanvasSettings::CreateCanvas(const Ref<GameObject>& container, const Ref<Camera>& renderCamera,
                                           const UIPanelSettings& panelSettings) const {
  const Ref<GameObject> object = GameObject::Create(Name(), container);
  object->SetLayer(UILayer);
  if (hasCanvasScaler) {
    const auto scaler = object->AddComponent<CanvasScaler>();
    // The same two sides are swapped by orientation: landscape gives 1920 by 1080, portrait 1080
    // by 1920.
    scaler->SetReferenceResolution(panelSettings.Landscape ? Vec2(1920, 1080) : Vec2(1080, 1920));
    scaler->SetMatchWidthOrHeight(scalerMatchWidthHeight);
  }

  const auto canvas = object->AddComponent<Canvas>();
  canvas->SetMode(screenSpaceCameraMode ? CanvasMode::Camera : CanvasMode::Overlay);
  // Set in overlay mode too, so the mode alone tells the two kinds of canvas apart.
  canvas->SetCamera(renderCamera);
  canvas->SetSortingOrder(sortingOrder);
  canvas->SetReceivesPointer(hasGraphicRaycaster);

  const Ref<GameObject> offset = GameObject::Create("Offset", object);
  // The child gets the layer itself, as the UI camera sees nothing outside it.
  offset->SetLayer(UILayer);
  offset->AddComponent<RectTransform>();
  return canvas;
}

} // namespace Nimbrel::UIPanels
