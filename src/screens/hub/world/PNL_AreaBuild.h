#pragma once

#include "events/GameEvents.h"
#include "ui/panels/UIPanel.h"

namespace Engine {
class ScrollView;
class Slider;
class Text;
} // namespace Engine

namespace Nimbrel::Localisation {
class UILocLabelBase;
}

namespace Kivo4 {

class AreaBuildTaskUI;

/// Lists the items that can be built now. After a purchase it steps aside while the item appears.
class PNL_AreaBuild : public Nimbrel::UIPanels::UIPanel {
public:
  using Object = Engine::Ref<Engine::GameObject>;

  void RefreshUI();
  void RefreshTasks();
  void ClearTasks();
  void SetTaskLoadingLayerVisibility(bool visible) { loadingOverlay->SetActive(visible); }
  void UI_MapButtonClicked();

  /// The topmost row; none before the list is built. Throws when every item has been bought.
  Object GetFirstBuyButton(bool shouldShow);
  Object GetExitButton(bool shouldShow);

private:
  void OnInit() override;
  void OnTurnOn() override;
  void OnUpdate() override;
  void OnItemPurchased(const Events::AreaItemPurchasedEvent& purchase) { RevealItem(purchase).Detach(); }
  Engine::Task<> RevealItem(Events::AreaItemPurchasedEvent purchase);
  void ShowList(bool shown);

  Engine::Ref<Nimbrel::Localisation::UILocLabelBase> areaTitleLabel;
  Engine::Ref<Engine::Slider> areaProgressSlider;
  Engine::Ref<Engine::ScrollView> scrollRect;
  Engine::Ref<Engine::Text> progressCounterLabel;
  Engine::Ref<AreaBuildTaskUI> taskItemToClone;
  Object taskItemsHolder, loadingOverlay, inputsBlocker, panelBackground, mainPanel, exitButton;
  /// In the order of the area's items, which is from the bottom up.
  std::vector<Engine::Ref<AreaBuildTaskUI>> areaBuildTasks;

  ENGINE_TYPE(PNL_AreaBuild);
};

} // namespace Kivo4
