#pragma once

#include "engine/content/Asset.h"

namespace Engine {
class Camera;
class Canvas;
class GameObject;
} // namespace Engine

namespace Nimbrel::UIPanels {

class UIPanelSettings;

/// The layer of the canvases, and all that the UI camera sees.
inline constexpr int UILayer = 5;

/// One kind of canvas for panels.
class UICanvasSettings final : public Engine::Asset {
public:
  bool AffectedBySafeArea() const { return affectedBySafeArea; }

  /// The canvas has one child, "Offset", which fills it and takes the panels.
  Engine::Ref<Engine::Canvas> CreateCanvas(const Engine::Ref<Engine::GameObject>& container,
                                           const Engine::Ref<Engine::Camera>& renderCamera,
                                           const UIPanelSettings& panelSettings) const;

private:
  /// The engine has just this one, so the sorting order alone decides.
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  bool screenSpaceCameraMode = true;
  bool hasGraphicRaycaster = true;
  bool affectedBySafeArea = true;
  bool hasCanvasScaler = true;
  float scalerMatchWidthHeight = 0.5f;

  ENGINE_TYPE(UICanvasSettings);
};

} // namespace Nimbrel::UIPanels
