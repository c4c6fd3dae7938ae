#pragma once

#include "backend/interfaces/ICatalogItem.h"
#include "backend/interfaces/IInventory.h"
#include "ui/panels/UIPanel.h"

namespace Engine {
class RawImage;
class ScrollView;
class Text;
} // namespace Engine

namespace Nimbrel::Localisation {
class UILocLabelBase;
}

namespace Kivo4 {

class BeanItemUI;

namespace Events {
struct StoreMenuClosedEvent;
}

/// The beans of the catalogue: the player looks at one, equips it if it is theirs, and otherwise unlocks it.
/// A bean's display name is also its item id, and the stem of its model's, portrait's and texts' keys.
class PNL_Collectibles : public Nimbrel::UIPanels::UIPanel {
public:
  using Bean = std::shared_ptr<ICatalogItem>;
  using Object = Engine::Ref<Engine::GameObject>;

  /// Does nothing but hide the ways to unlock while the showcase still loads the bean before.
  void SelectBean(const Bean& bean);
  /// The selected one, which the player's record names by the time this first waits.
  Engine::Task<> EquipBean();
  void OnBeanUnlocked(const Bean& bean);
  /// Builds the tiles anew, and selects that bean.
  Engine::Task<> ResetUI(Bean bean);
  void RefreshOwnedItems();
  /// True if the player lacked any.
  Engine::Task<bool> GrantDefaultBeans(CatalogItemList catalog);
  Engine::Task<> CreateBeans();
  /// The default beans first; within either group from Z to A.
  CatalogItemList CreateSortedBeanList() const;
  void ClearItems();
  bool OwnsBean(const Bean& bean) const;
  void SetTaskLoadingLayerVisibility(bool visible) { loadingOverlay->SetActive(visible); }
  /// The advert counts from the moment it starts.
  Engine::Task<> WatchAdFunctionality();

  /// For the tutorial. `shouldShow` activates the button first.
  Object GetEquipButton(bool shouldShow);
  Object GetExitButton(bool shouldShow);
  Object GetSwazzleButton() const { return swazzleBeanButton; }

  void UI_CloseCollection();
  void UI_EquipBeanButtonPressed();
  void UI_AdsUnlockButtonPressed() { WatchAdFunctionality().Detach(); }
  Engine::Task<> UI_GemsUnlockButtonPressed();
  void UI_EventsUnlockButtonPressed();
  void UI_ProgressionUnlockButtonPressed();
  void UI_StoreUnlockButtonPressed();

private:
  using Label = Engine::Ref<Nimbrel::Localisation::UILocLabelBase>;

  void OnTurnOn() override { Populate().Detach(); }
  void OnUpdate() override;
  void OnStoreClosed(const Events::StoreMenuClosedEvent&);

  Engine::Task<> Populate();
  Bean FindBean(const std::string& name) const;
  void ShowOwnedDetails(const ICatalogItem& bean);
  void ShowLockedDetails(const ICatalogItem& bean);
  void MarkSelected(const Bean& bean);
  Engine::Task<> OfferGems();

  Engine::Ref<BeanItemUI> beanItemToClone;
  Engine::Ref<Engine::ScrollView> scrollPnl;
  Object beanItemsHolder, rightPanel, loadingPanel, loadingOverlay;
  Object beanDescriptionUnlockedContainer, beanDescriptionLockedContainer;
  Engine::Ref<Engine::Text> beanNameUnlockedLabel, beanNameLockedLabel, adsWatchedText, gemCostText;
  Label beanDescriptionUnlockedLabel, beanPowerNameUnlockedLabel, beanPowerDescriptionUnlockedLabel;
  Label beanDescriptionLockedLabel, beanDescriptionUnlockLocationLabel;
  Object equipButton, equipedLabel, exitButton;
  Object adsUnlockedButton, gemsUnlockedButton, gemsUnlockedButtonOverlay, eventsUnlockedButton,
      progressionUnlockedButton, storeUnlockedButton;
  /// Shows what the showcase's camera sees.
  Engine::Ref<Engine::RawImage> collectableBeanImage;

  CatalogItemList catalogBeans;
  InventoryItemList ownedBeans;
  std::vector<Engine::Ref<BeanItemUI>> beanItems;
  Object swazzleBeanButton;
  std::string currentEquippedBeanName;

  ENGINE_TYPE(PNL_Collectibles);
};

} // namespace Kivo4
