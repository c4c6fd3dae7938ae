#pragma once

#include "screens/hub/debug/PanelTab.h"
#include "ui/panels/UIPanel.h"

namespace Kivo4 {

/// The developer's tools, one tab at a time.
class PNL_Debug : public Nimbrel::UIPanels::UIPanel {
public:
  /// Closes this panel and the settings, before a session that was started from here.
  static void CloseForSession();

  void UI_OpenTab(Engine::Ref<PanelTab> tab);
  void CloseAllTabs();

private:
  void OnInit() override { CloseAllTabs(); }
  void OnShown() override;

  std::vector<Engine::Ref<PanelTab>> tabs;
  Engine::Ref<PanelTab> generalTab, minigameTab;
  std::vector<Engine::Ref<Engine::GameObject>> hideDuringMinigame;

  ENGINE_TYPE(PNL_Debug);
};

} // namespace Kivo4
