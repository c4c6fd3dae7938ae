/*
 * Registers UIPanelSettings as a kind of Asset and lists its public fields under text names. A
 * name is a plain string beside the member pointer, so renaming a member in C++ leaves its
 * registered name as it was.
 */
#include "ui/panels/UIPanelSettings.h"

#include "engine/reflect/Register.h"
#include "ui/panels/UICanvasSettings.h"

using namespace Engine;

namespace Nimbrel::UIPanels {

ENGINE_REGISTER(UIPanelSettings, type) {
  type.Base<Asset>()
      .Field("Landscape", &UIPanelSettings::Landscape)
      .Field("SpawnUICamera", &UIPanelSettings::SpawnUICamera)
      .Field("LockUICameraToMainCameraPos", &UIPanelSettings::LockUICameraToMainCameraPos)
      .Field("LoadPanelsOnDemand", &UIPanelSettings::LoadPanelsOnDemand)
      .Field("PushInitialState", &UIPanelSettings::PushInitialState)
      .Field("UICameraPrefab", &UIPanelSettings::UICameraPrefab)
      .Field("DefaultCanvas", &UIPanelSettings::DefaultCanvas)
      .Field("StartupPanel", &UIPanelSettings::StartupPanel)
      .Field("PanelPrefabs", &UIPanelSettings::PanelPrefabs);
}

} // namespace Nimbrel::UIPanels
