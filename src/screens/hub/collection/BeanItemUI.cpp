/*
 * Draws one bean's tile from three things: its catalogue item, whether it is owned and whether it
 * is selected. Bind has to come first, as RefreshUI reads the catalogue item of a locked bean. A
 * press changes nothing here but goes to PNL_Collectibles, which calls Select on its tiles in
 * return.
 */
#include "screens/hub/collection/BeanItemUI.h"

#include "backend/ServerService.h"
#include "core/constants/CatalogItemCustomDataKeys.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/canvas/Image.h"
#include "engine/reflect/Register.h"
#include "screens/LoadSprite.h"
#include "screens/hub/collection/PNL_Collectibles.h"
#include "ui/panels/UIPanelService.h"

#include <nlohmann/json.hpp>

using namespace Engine;

namespace Kivo4 {

std::string BeanUnlockProcess::Of(const ICatalogItem& bean) {
  return bean.CustomData().at(CatalogItemCustomDataKeys::BeanUnlockedProcess);
}

ENGINE_REGISTER(BeanItemUI, type) {
  type.Base<Component>()
      .Field("icon", &BeanItemUI::icon)
      .Field("lockOverlay", &BeanItemUI::lockOverlay)
      .Field("gemOverlay", &BeanItemUI::gemOverlay)
      .Field("storeOverlay", &BeanItemUI::storeOverlay)
      .Field("adOverlay", &BeanItemUI::adOverlay)
      .Field("selectFrame", &BeanItemUI::selectFrame)
      .Field("equippedMarker", &BeanItemUI::equippedMarker)
      .Method("UI_BeanButtonPressed", &BeanItemUI::UI_BeanButtonPressed);
}

Task<> BeanItemUI::Bind(std::shared_ptr<ICatalogItem> item, bool isOwned) {
  Log::Info("Created Bean: {}, is owned {}", item->DisplayName(), FormatBool(isOwned));
  catalogItem = std::move(item);
  owned = isOwned;
  // Draws the frame and overlays at once, so the tile is right while its portrait still loads. The
  // item and ownership must be set by then.
  Select(false);
  co_await LoadSpriteInto(icon, catalogItem->DisplayName());
  // The collection may have destroyed this tile during the load, as it does on each rebuild.
  if (IsAlive())
    RefreshUI();
}

void BeanItemUI::Select(bool select) {
  selected = select;
  RefreshUI();
}

bool BeanItemUI::Equipped() const {
  const std::string& equipped = ServerService::User()->CoreData()->EquippedBean;
  return catalogItem && !equipped.empty() && equipped == catalogItem->DisplayName();
}

void BeanItemUI::RefreshUI() {
  selectFrame->SetActive(selected);
  equippedMarker->SetActive(Equipped());
  // An owned bean gets an empty process, which matches none of the five and hides all overlays. It
  // also spares owned beans the lookup, which throws without an entry.
  const std::string process = owned ? "" : BeanUnlockProcess::Of(*catalogItem);
  storeOverlay->SetActive(process == BeanUnlockProcess::Store);
  gemOverlay->SetActive(process == BeanUnlockProcess::Gems);
  adOverlay->SetActive(process == BeanUnlockProcess::Ads);
  lockOverlay->SetActive(process == BeanUnlockProcess::Events || process == BeanUnlockProcess::Progress);
}

void BeanItemUI::UI_BeanButtonPressed() {
  PNL_Collectibles::PanelService().GetPanel<PNL_Collectibles>()->SelectBean(catalogItem);
}

} // namespace Kivo4
