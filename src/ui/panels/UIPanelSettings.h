#pragma once

#include "engine/content/Asset.h"
#include "ui/panels/UIPanel.h"
#include "ui/panels/UIPanelReference.h"

namespace Nimbrel::UIPanels {

/// How the panel service is set up.
class UIPanelSettings final : public Engine::Asset {
public:
  bool Landscape = true;
  /// Otherwise the canvases use the main camera.
  bool SpawnUICamera = true;
  bool LockUICameraToMainCameraPos = true;
  /// Makes a panel at each show, and destroys it once it is off.
  bool LoadPanelsOnDemand = false;
  bool PushInitialState = true;
  /// Without one a plain orthographic camera is made.
  Engine::Ref<Engine::GameObject> UICameraPrefab;
  std::shared_ptr<UICanvasSettings> DefaultCanvas;
  PanelID StartupPanel;
  /// Every panel of the game. On a shared canvas a later one is drawn above an earlier.
  std::vector<UIPanelReference> PanelPrefabs;

private:
  ENGINE_TYPE(UIPanelSettings);
};

} // namespace Nimbrel::UIPanels
