/*
 * Fills one row of the build screen from an area item and turns a press of its button into a
 * purchase. Bind has to come first, since the other methods read the item that it stores. A press
 * must pass two checks, the price and whether the task is still open, before the item goes to
 * WorldService.
 */
#include "screens/hub/world/AreaBuildTaskUI.h"

#include "backend/ServerService.h"
#include "core/constants/UIPanelIds.h"
#include "engine/base/ScopeExit.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/reflect/Register.h"
#include "framework/services/Service.h"
#include "player/WorldService.h"
#include "screens/LoadSprite.h"
#include "screens/hub/popups/PNL_NoCurrency.h"
#include "screens/hub/world/PNL_AreaBuild.h"
#include "ui/labels/UILocLabelBase.h"
#include "ui/localisation/LocManager.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;
using namespace Nimbrel::Localisation;
using Nimbrel::GameFramework::Service;
using Nimbrel::UIPanels::UIPanel;

namespace Kivo4 {

ENGINE_REGISTER(AreaBuildTaskUI, type) {
  using Self = AreaBuildTaskUI;
  type.Base<Component>()
      .Field("taskDescription", &Self::taskDescription)
      .Field("taskImage", &Self::taskImage)
      .Field("costLabel", &Self::costLabel)
      .Field("buyButton", &Self::buyButton)
      .Method("UI_PurchaseButtonPressed", &Self::UI_PurchaseButtonPressed);
}

bool AreaBuildTaskUI::BuildTaskCompleted() const {
  return Service::Get<WorldService>()->IsActiveAreaBuildTaskCompleted(areaItem->Id);
}

// Stores the item before anything else, because BuildTaskCompleted reads its id. The picture loads
// in a detached task, so the row is usable before the sprite arrives.
void AreaBuildTaskUI::Bind(std::shared_ptr<AreaItemSettings> item) {
  areaItem = std::move(item);
  costLabel->SetText(std::to_string(areaItem->Cost));
  LoadSpriteInto(taskImage, areaItem->Id).Detach();
  buyButton->Owner().SetActive(!BuildTaskCompleted());
  if (const LocID name(areaItem->Id); LocManager::FindRow(name))
    taskDescription->Set(name);
  else
    taskDescription->SetTextDirectly("Not found");
}

Task<> AreaBuildTaskUI::UI_PurchaseButtonPressed() {
  auto& panels = UIPanel::PanelService();
  // A balance equal to the cost is enough: 50 coins buy an item that costs 50.
  if (ServerService::User()->Currency().Coins() < areaItem->Cost) {
    PNL_NoCurrency::Instance()->Setup(false);
    panels.Show(UIPanelIds::NoCurrency);
    co_return;
  }
  if (BuildTaskCompleted())
    co_return;

  // The purchase rebuilds the list, and this row is gone by the end of it.
  const auto screen = panels.GetPanel<PNL_AreaBuild>(UIPanelIds::AreaBuild);
  screen->SetTaskLoadingLayerVisibility(true);
  // Lowers the loading layer on every way out of the wait, an exception included. It holds the
  // screen and not the row.
  const ScopeExit done([screen] {
    if (screen)
      screen->SetTaskLoadingLayerVisibility(false);
  });
  co_await Service::Get<WorldService>()->TryCompleteBuildTask(areaItem);
}

} // namespace Kivo4
