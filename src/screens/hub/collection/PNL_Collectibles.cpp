/*
 * Runs the bean collection: it lists the catalogue's beans as tiles, shows the selected one in
 * detail and lets the player equip or unlock it. Populate filters the catalogue, grants missing
 * default beans, builds the tiles and selects the equipped bean. Ownership is judged from
 * ownedBeans, which has to be reread after a grant and before tiles are built. Gem and advert
 * unlocks both end in OnBeanUnlocked, which rebuilds everything through ResetUI. The 3D bean lives
 * in BeanUIShowcase, so leaving, covering or rebuilding the panel has to tell it too.
 */
#include "screens/hub/collection/PNL_Collectibles.h"

#include "backend/ServerService.h"
#include "backend/models/BackendKeys.h"
#include "core/GameLogger.h"
#include "core/async/AsyncCall.h"
#include "core/constants/CatalogItemCustomDataKeys.h"
#include "core/constants/FTUESectionId.h"
#include "core/constants/UIPanelIds.h"
#include "core/scene/PlatformSpecificControls.h"
#include "core/settings/Kivo4ServerSettings.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/ScopeExit.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/ScrollView.h"
#include "engine/canvas/Text.h"
#include "engine/reflect/Register.h"
#include "engine/render/Camera.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "events/GameEvents.h"
#include "events/StoreEvents.h"
#include "framework/services/Service.h"
#include "monetisation/ads/AdsService.h"
#include "monetisation/store/StoreService.h"
#include "screens/hub/collection/BeanItemUI.h"
#include "screens/hub/popups/PNL_NoCurrency.h"
#include "screens/hub/showcases/BeanUIShowcase.h"
#include "ui/labels/UILocLabelBase.h"
#include "ui/localisation/LocManager.h"
#include "ui/panels/UIPanelService.h"

#include <nlohmann/json.hpp>

using namespace Engine;
using namespace Kivo4::Events;
using namespace Nimbrel::Localisation;
using Kivo4::Core::AsyncCall;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {
namespace {

// These are compared with item ids in some places and with display names in others, so for these
// beans both must be the same text.
constexpr char Swazzle[] = "Swazzle";
constexpr char Grimbo[] = "Grimbo";

// Default beans are given to every player who lacks them and stand at the head of the list.
bool IsDefaultBean(const ICatalogItem& bean) {
  return bean.ItemId() == DefaultPlayerValues::DefaultBeanName || bean.ItemId() == Swazzle;
}

// Takes the first price listed, whatever its currency. A bean without prices throws, since there
// would be no first entry to read.
int GemPrice(const ICatalogItem& bean) {
  if (bean.VirtualCurrencyPrices().empty())
    throw InvalidOperationException(bean.ItemId() + " has no price.");
  return static_cast<int>(bean.VirtualCurrencyPrices().begin()->second);
}

// Progress toward a bean paid for with adverts; 2 watched of 5 needed reads "2/5". The name is the
// one the bean is later looked up and granted by, so it must match a display name in the
// catalogue.
struct AdvertTally {
  std::string bean;
  int watched = 0;
  int needed = 0;

  std::string Text() const { return fmt::format("{}/{}", watched, needed); }
};

/// There are two tallies, and every bean but Grimbo counts as Toodlum.
AdvertTally TallyOf(const std::string& bean) {
  const auto record = ServerService::User()->SecondaryData();
  const auto& settings = Kivo4ServerSettings::Settings()->Shared;
  if (bean == Grimbo)
    return {Grimbo, record->GrimboAdsWatched, settings.NumAdsToWatchForGrimbo};
  return {"Toodlum", record->ToodlumAdsWatched, settings.NumAdsToWatchForToodlum};
}

void ShowText(const Ref<UILocLabelBase>& label, const std::string& id) {
  // The row is looked for first, so a bean without a text shows "Not found" in its label.
  label->SetTextDirectly(LocManager::FindRow(LocID(id)) ? LocManager::GetTextViaLocHashID(LocID(id)) : "Not found");
}

} // namespace

ENGINE_REGISTER(PNL_Collectibles, type) {
  using Self = PNL_Collectibles;
  type.Base<UIPanel>()
      .Field("beanItemToClone", &Self::beanItemToClone)
      .Field("beanItemsHolder", &Self::beanItemsHolder)
      .Field("scrollPnl", &Self::scrollPnl)
      .Field("rightPanel", &Self::rightPanel)
      .Field("loadingPanel", &Self::loadingPanel)
      .Field("loadingOverlay", &Self::loadingOverlay)
      .Field("collectableBeanImage", &Self::collectableBeanImage)
      .Field("beanDescriptionUnlockedContainer", &Self::beanDescriptionUnlockedContainer)
      .Field("beanNameUnlockedLabel", &Self::beanNameUnlockedLabel)
      .Field("beanDescriptionUnlockedLabel", &Self::beanDescriptionUnlockedLabel)
      .Field("beanPowerNameUnlockedLabel", &Self::beanPowerNameUnlockedLabel)
      .Field("beanPowerDescriptionUnlockedLabel", &Self::beanPowerDescriptionUnlockedLabel)
      .Field("beanDescriptionLockedContainer", &Self::beanDescriptionLockedContainer)
      .Field("beanNameLockedLabel", &Self::beanNameLockedLabel)
      .Field("beanDescriptionLockedLabel", &Self::beanDescriptionLockedLabel)
      .Field("beanDescriptionUnlockLocationLabel", &Self::beanDescriptionUnlockLocationLabel)
      .Field("equipButton", &Self::equipButton)
      .Field("equipedLabel", &Self::equipedLabel)
      .Field("adsUnlockedButton", &Self::adsUnlockedButton)
      .Field("adsWatchedText", &Self::adsWatchedText)
      .Field("gemsUnlockedButton", &Self::gemsUnlockedButton)
      .Field("gemCostText", &Self::gemCostText)
      .Field("gemsUnlockedButtonOverlay", &Self::gemsUnlockedButtonOverlay)
      .Field("eventsUnlockedButton", &Self::eventsUnlockedButton)
      .Field("progressionUnlockedButton", &Self::progressionUnlockedButton)
      .Field("storeUnlockedButton", &Self::storeUnlockedButton)
      .Field("exitButton", &Self::exitButton)
      .Method("UI_CloseCollection", &Self::UI_CloseCollection)
      .Method("UI_EquipBeanButtonPressed", &Self::UI_EquipBeanButtonPressed)
      .Method("UI_AdsUnlockButtonPressed", &Self::UI_AdsUnlockButtonPressed)
      .Method("UI_GemsUnlockButtonPressed", &Self::UI_GemsUnlockButtonPressed)
      .Method("UI_EventsUnlockButtonPressed", &Self::UI_EventsUnlockButtonPressed)
      .Method("UI_ProgressionUnlockButtonPressed", &Self::UI_ProgressionUnlockButtonPressed)
      .Method("UI_StoreUnlockButtonPressed", &Self::UI_StoreUnlockButtonPressed);
}

void PNL_Collectibles::OnUpdate() {
  if (PlatformSpecificControls::AndroidBackButtonPressed(*this))
    UI_CloseCollection();
}

// The way out for the back key and the progression button as well, so that the showcase's beans
// are cleared whichever is used.
void PNL_Collectibles::UI_CloseCollection() {
  UI_ClosePopup_Confirm();
  BeanUIShowcase::Instance()->DestroyCollectionsBeans();
  PanelService().Hide(UIPanelIds::Collectibles);
}

// The tiles

Task<> PNL_Collectibles::Populate() {
  SetTaskLoadingLayerVisibility(false);
  EventManager::Listen<StoreMenuClosedEvent>({this, &PNL_Collectibles::OnStoreClosed});
  loadingPanel->SetActive(true);
  rightPanel->SetActive(false);
  // The template stays hidden; CreateBeans switches its copies on one by one.
  beanItemToClone->Owner().SetActive(false);

  catalogBeans = ServerService::CatalogItems();
  std::erase_if(catalogBeans, [](const Bean& item) { return item->ItemClass() != CatalogueItemKeys::Bean; });
  RefreshOwnedItems();
  // A grant leaves ownedBeans out of date, so it is reread before CreateBeans marks the tiles as
  // owned or locked.
  if (co_await GrantDefaultBeans(catalogBeans))
    RefreshOwnedItems();
  co_await CreateBeans();

  currentEquippedBeanName = ServerService::User()->CoreData()->EquippedBean;
  rightPanel->SetActive(true);
  // Needs the tiles to exist already, because selecting a bean also marks its tile.
  SelectBean(FindBean(currentEquippedBeanName));
  loadingPanel->SetActive(false);

  const auto lesson = static_cast<FTUESectionId>(ServerService::User()->SecondaryData()->NextFTUEStep);
  // The player may have closed the panel during the waits above. The tutorial step starts only
  // over an open panel with its tiles in place.
  if (IsOpen() && (lesson == FTUESectionId::WorldHudBeanCollectionAutomatic ||
                   lesson == FTUESectionId::WorldHudBeanCollectionButtonPress)) {
    Log::Info("BEAN COLLECTIONS FTUE");
    EventManager::Fire<FTUEForceBeanCollectionsStepEvent>(this);
  }
  EventManager::Fire(this, Analytics::AnalyticsUiPanelOpenedEvent{Name()});
}

void PNL_Collectibles::RefreshOwnedItems() {
  ownedBeans = ServerService::User()->Inventory()->Items();
  std::erase_if(ownedBeans, [](const auto& item) { return item->ItemClass() != CatalogueItemKeys::Bean; });
}

// Compares ids, because an inventory entry and a catalogue item are different objects even for the
// same bean.
bool PNL_Collectibles::OwnsBean(const Bean& bean) const {
  return std::ranges::count(ownedBeans, bean->ItemId(), &IInventoryItem::ItemId) > 0;
}

// Searches by display name, which is also how the equipped bean is stored. An unknown name gives
// null, and SelectBean accepts that.
PNL_Collectibles::Bean PNL_Collectibles::FindBean(const std::string& name) const {
  const auto found = std::ranges::find(catalogBeans, name, &ICatalogItem::DisplayName);
  return found == catalogBeans.end() ? nullptr : *found;
}

// The catalogue comes by value, so the loop runs over its own list even if catalogBeans is
// replaced while a grant is awaited. The result tells the caller whether ownership changed.
Task<bool> PNL_Collectibles::GrantDefaultBeans(CatalogItemList catalog) {
  bool granted = false;
  for (const Bean& bean : catalog) {
    if (!IsDefaultBean(*bean) || OwnsBean(bean))
      continue;
    Log::Info("Player doesnt own bean");
    co_await ServerService::User()->GrantItemAsync(bean, 1);
    Log::Info("Granting Bean {}", bean->ItemId());
    granted = true;
  }
  co_return granted;
}

CatalogItemList PNL_Collectibles::CreateSortedBeanList() const {
  CatalogItemList sorted = catalogBeans;
  // Descending order on the pair puts default beans first, as true ranks above false, and sorts
  // each group by id from the end of the alphabet. With ids A, B and a default C, the order is C,
  // B, A.
  std::ranges::sort(sorted, std::greater(),
                    [](const Bean& bean) { return std::pair(IsDefaultBean(*bean), bean->ItemId()); });
  return sorted;
}

void PNL_Collectibles::ClearItems() {
  // The member is emptied before the first tile is destroyed, so beanItems never holds a tile that
  // is already gone.
  for (const Ref<BeanItemUI>& tile : std::exchange(beanItems, {}))
    tile->Owner().DestroyNow();
}

Task<> PNL_Collectibles::CreateBeans() {
  ClearItems();
  collectableBeanImage->Owner().SetActive(false);
  // All tiles are made before the first wait, so that two builds cannot mix theirs.
  std::vector<Task<>> portraits;
  for (const Bean& bean : CreateSortedBeanList()) {
    // Hidden is tested first, so a hidden bean may lack an unlock process; for any other bean a
    // missing one throws here. Beans won in events get no tile either, even when owned.
    if (bean->CustomData().value(CatalogItemCustomDataKeys::Hidden, false) ||
        BeanUnlockProcess::Of(*bean) == BeanUnlockProcess::Events) {
      Log::Info("Bean {} is hidden.", bean->DisplayName());
      continue;
    }
    const Ref<BeanItemUI> tile =
        beanItems.emplace_back(Instantiate(beanItemToClone, beanItemsHolder, {.active = true}));
    tile->Owner().SetName(bean->ItemId());
    // Ownership is fixed into the tile here; a later change shows only after another rebuild.
    portraits.push_back(tile->Bind(bean, OwnsBean(bean)));
    if (bean->DisplayName() == Swazzle)
      swazzleBeanButton = &tile->Owner();
  }
  // The portraits are awaited together, so this ends when the last of them is in.
  co_await WhenAll(std::move(portraits));
}

// The bean is held by value because it is needed again after the wait. The order matters:
// ownership first, then tiles drawn from it, then the selection that marks one of them.
Task<> PNL_Collectibles::ResetUI(Bean bean) {
  RefreshOwnedItems();
  co_await CreateBeans();
  SelectBean(bean);
  // The new tiles take the place of the old ones, so the list stays where the player had scrolled it.
  Log::Info("Resetting UI");
}

// The selected bean

void PNL_Collectibles::SelectBean(const Bean& bean) {
  // Every way to unlock is hidden up front. An owned bean therefore shows none, and a locked one
  // at most the button that ShowLockedDetails switches on.
  for (const Object& way : {adsUnlockedButton, gemsUnlockedButton, gemsUnlockedButtonOverlay, eventsUnlockedButton,
                            progressionUnlockedButton, storeUnlockedButton})
    way->SetActive(false);
  const auto showcase = BeanUIShowcase::Instance();
  // With no bean, or while the showcase is still busy with an earlier choice, the details and the
  // marked tile stay as they were.
  if (!bean || showcase->IsSelectingNewBean())
    return;
  // The texts, the showcase and the equipped bean all go by the display name, so nothing useful
  // can be shown without one.
  if (bean->DisplayName().empty())
    return GameLogger::Log("Bean Catalogue Item " + bean->ItemId() +
                               " has no Display Name which is required for finding the bean's data.",
                           Severity::Error);

  const bool owned = OwnsBean(bean);
  beanDescriptionUnlockedContainer->SetActive(owned);
  beanDescriptionLockedContainer->SetActive(!owned);
  if (owned)
    ShowOwnedDetails(*bean);
  else
    ShowLockedDetails(*bean);

  showcase->SetCollectibleBean(bean->DisplayName());
  showcase->BeanCollectiblesCamera->Owner().SetActive(true);
  collectableBeanImage->Owner().SetActive(true);
  MarkSelected(bean);
}

void PNL_Collectibles::ShowOwnedDetails(const ICatalogItem& bean) {
  beanNameUnlockedLabel->SetText(bean.DisplayName());
  ShowText(beanDescriptionUnlockedLabel, "BeanDescription_" + bean.DisplayName());
  // A bean without a power falls back to "NoPower", which leads to the texts "N_NoPower" and
  // "D_NoPower".
  const std::string power = bean.CustomData().value(CatalogItemCustomDataKeys::BeanPower, "NoPower");
  ShowText(beanPowerNameUnlockedLabel, "N_" + power);
  ShowText(beanPowerDescriptionUnlockedLabel, "D_" + power);
}

void PNL_Collectibles::ShowLockedDetails(const ICatalogItem& bean) {
  // This label is more than display: the gem and advert handlers read the bean's name back from
  // it. It must hold the plain display name, with no translation or decoration.
  beanNameLockedLabel->SetText(bean.DisplayName());
  ShowText(beanDescriptionLockedLabel, "BeanDescription_" + bean.DisplayName());
  ShowText(beanDescriptionUnlockLocationLabel, "BeanUnlockDescription_" + bean.DisplayName());

  const std::string process = BeanUnlockProcess::Of(bean);
  if (process == BeanUnlockProcess::Ads)
    adsWatchedText->SetText(TallyOf(bean.ItemId()).Text());
  // The price is asked for only here, since GemPrice throws for a bean that has none.
  if (process == BeanUnlockProcess::Gems)
    gemCostText->SetText(std::to_string(GemPrice(bean)));
  adsUnlockedButton->SetActive(process == BeanUnlockProcess::Ads);
  gemsUnlockedButton->SetActive(process == BeanUnlockProcess::Gems);
  eventsUnlockedButton->SetActive(process == BeanUnlockProcess::Events);
  progressionUnlockedButton->SetActive(process == BeanUnlockProcess::Progress);
  storeUnlockedButton->SetActive(process == BeanUnlockProcess::Store);
}

void PNL_Collectibles::MarkSelected(const Bean& bean) {
  equipedLabel->SetActive(false);
  for (const Ref<BeanItemUI>& tile : beanItems) {
    // Compares the pointers, so the bean must come from the same catalogue list the tiles were
    // built from. An equal item from elsewhere would mark no tile.
    tile->Select(tile->CatalogItem() == bean);
    if (!tile->Selected())
      continue;
    const bool isCurrent = tile->Name() == currentEquippedBeanName;
    // Offered for an owned bean that neither the saved data nor currentEquippedBeanName counts as
    // equipped. EquipBean changes the latter before its save is done, so the two can differ for a
    // while.
    equipButton->SetActive(tile->Owned() && !tile->Equipped() && !isCurrent);
    equipedLabel->SetActive(isCurrent);
  }
}

// The event goes out with the press and doesn't wait for the save, so a listener can't take it as
// proof that the bean is stored.
void PNL_Collectibles::UI_EquipBeanButtonPressed() {
  EquipBean().Detach();
  EventManager::Fire<BeanEquipedEvent>(this);
}

Task<> PNL_Collectibles::EquipBean() {
  // The tutorial shows the button whichever bean is selected.
  const auto selected = std::ranges::find_if(beanItems, &BeanItemUI::Selected);
  if (selected == beanItems.end() || !(*selected)->Owned())
    co_return;
  // The local copy keeps the name through the wait, during which the member may change. The
  // iterator isn't used after it either, as a rebuild would replace the tiles.
  const std::string name = currentEquippedBeanName = (*selected)->CatalogItem()->DisplayName();
  equipButton->SetActive(false);
  equipedLabel->SetActive(true);
  co_await ServerService::User()->SetEquippedBean(name);
  Log::Info("Saving new Bean equipped {}.", name);
  // Tiles read the equipped bean from the user's data, so they are redrawn after the save and not
  // with the buttons above.
  for (const Ref<BeanItemUI>& tile : beanItems)
    tile->RefreshUI();
}

// Unlocking

Task<> PNL_Collectibles::UI_GemsUnlockButtonPressed() {
  const Bean bean = FindBean(beanNameLockedLabel->GetText());
  if (!bean)
    co_return;
  Log::Info("button to unlock with gems clicked: {}", bean->ItemId());
  // Having exactly the price is enough: at 50 gems, a player with 50 goes on to buy and one with
  // 49 gets the offer.
  if (ServerService::User()->Currency().Gems() < GemPrice(*bean))
    co_return co_await OfferGems();

  SetTaskLoadingLayerVisibility(true);
  // Takes the overlay down on every way out, be it a refused purchase, an exception or success. It
  // holds its own reference instead of reaching through the panel, and checks it in case the
  // overlay is gone.
  const ScopeExit done([overlay = loadingOverlay] {
    if (overlay)
      overlay->SetActive(false);
  });
  // A purchase that reports false ends here, so the bean is granted only after it was paid for.
  if (!co_await Service::Get<StoreService>()->PurchaseItemWithHardCurrency(bean->ItemId(),
                                                                           EPurchasableItemWithHardCurrency::Other, 1))
    co_return;
  co_await ServerService::User()->GrantItemAsync(bean, 1);
  OnBeanUnlocked(bean);
}

Task<> PNL_Collectibles::OfferGems() {
  BeanUIShowcase::Instance()->ToggleCollectablesBean(false);
  const auto popup = PNL_NoCurrency::Instance();
  popup->Setup(/*gems=*/true);
  // Only a cancelled popup brings the bean straight back. After any other answer it stays hidden
  // here; OnStoreClosed is what shows it again once the store has closed.
  if (co_await popup->ShowPopupAsync(/*clearQueue=*/true) == PopupResult_Cancel)
    BeanUIShowcase::Instance()->ToggleCollectablesBean(true);
}

Task<> PNL_Collectibles::WatchAdFunctionality() {
  Log::Info("button to unlock with ads clicked");
  const auto ads = Service::Get<AdsService>();
  if (!ads->RewardAdAvailable(AdPlacement::BeanReward))
    co_return Log::Info("Reward Ad not available.");
  // Read before the first wait, because selecting another locked bean in the meantime would change
  // the label.
  const std::string name = beanNameLockedLabel->GetText();
  co_await ServerService::User()->FetchFastUserDataAsync();

  const bool watchedUntilEnd = co_await ads->ShowRewardAd(AdPlacement::BeanReward);
  Log::Info("Reward Ad watchedUntilEnd {}", FormatBool(watchedUntilEnd));
  // Only an advert watched to its end counts toward the bean.
  if (!watchedUntilEnd)
    co_return;
  co_await AsyncCall::Try(Service::Get<StoreService>()->WatchAdForBeanReward(name), /*showErrorPopupOnFail=*/true,
                          AsyncCall::LoadingScreenType::UnobtrusiveLoadingIcon, /*rethrowException=*/true)
      .Settled();

  co_await ServerService::User()->FetchFastUserDataAsync();
  // Counted from freshly fetched data, so the advert just watched can be included.
  const AdvertTally tally = TallyOf(name);
  adsWatchedText->SetText(tally.Text());
  // With 5 needed, a fourth advert only changes the text to "4/5" and the fifth grants the bean. A
  // count past the goal grants it too.
  if (tally.watched >= tally.needed) {
    const Bean bean = FindBean(tally.bean);
    co_await ServerService::User()->GrantItemAsync(bean, 1);
    OnBeanUnlocked(bean);
  }
  // Sent for each advert watched to its end, whether or not it completed the bean, with the count
  // so far.
  EventManager::Fire(this, AnalyticsAdViewedEvent{"Reward", EnumName(AdPlacement::BeanReward),
                                                  "Bean Reward - " + tally.bean, tally.watched});
}

void PNL_Collectibles::UI_EventsUnlockButtonPressed() {
  Log::Info("button to unlock with events clicked");
}

void PNL_Collectibles::UI_ProgressionUnlockButtonPressed() {
  Log::Info("button to unlock with progression clicked");
  UI_CloseCollection();
}

void PNL_Collectibles::UI_StoreUnlockButtonPressed() {
  Log::Info("button to unlock with store clicked");
  // The bean is hidden while the store is in front, and OnStoreClosed brings it back. A store that
  // is already up isn't opened a second time.
  BeanUIShowcase::Instance()->ToggleCollectablesBean(false);
  if (const auto store = PanelService().GetPanel(UIPanelIds::Store); !store->IsActiveAndEnabled())
    store->ShowPopup({}, /*clearQueue=*/true);
}

void PNL_Collectibles::OnStoreClosed(const StoreMenuClosedEvent&) {
  // The next opening builds everything anew.
  if (!IsOpen())
    return;
  // A purchase in the store may have added a bean, so ownership and tiles are built again. The
  // selection returns to the equipped bean.
  ResetUI(FindBean(currentEquippedBeanName)).Detach();
  BeanUIShowcase::Instance()->ToggleCollectablesBean(true);
}

// The common end of the gem and advert unlocks. The rebuild is detached, so the loading layer goes
// at once while the new portraits may still be coming in, and the unlocked bean ends up selected.
void PNL_Collectibles::OnBeanUnlocked(const Bean& bean) {
  BeanUIShowcase::Instance()->DestroyCollectionsBeans();
  ResetUI(bean).Detach();
  SetTaskLoadingLayerVisibility(false);
}

// The tutorial's targets

Ref<GameObject> PNL_Collectibles::GetEquipButton(bool shouldShow) {
  if (shouldShow)
    equipButton->SetActive(true);
  return equipButton;
}

Ref<GameObject> PNL_Collectibles::GetExitButton(bool shouldShow) {
  if (shouldShow)
    exitButton->SetActive(true);
  return exitButton;
}

} // namespace Kivo4
