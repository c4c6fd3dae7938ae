/*
 * Fills the store's list from the server's catalogue and runs the linking of an Apple account from
 * the same panel. Opening the store goes through OnTurnOn to UI_ShowBundleItems, which clears the
 * cloned cards, adds gem packs and then bundles, and leaves the gift card to a task of its own. A
 * purchase leads back to UI_ShowBundleItems, so that a bundle now owned drops out. OnTurnOn and
 * UI_CloseStore are a pair: the first listens for purchase errors, the second ends the listening
 * and resumes a paused minigame.
 */
#include "screens/features/store/PNL_Store.h"

#include "backend/ServerService.h"
#include "backend/platform/AppleAuthService.h"
#include "core/constants/CatalogItemCustomDataKeys.h"
#include "core/constants/CatalogItemIds.h"
#include "core/constants/UIPanelIds.h"
#include "core/scene/PlatformSpecificControls.h"
#include "engine/base/Log.h"
#include "engine/reflect/Register.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "events/StoreEvents.h"
#include "framework/services/Service.h"
#include "minigames/session/MinigameService.h"
#include "screens/PurchaseWait.h"
#include "screens/features/ClonedRows.h"
#include "screens/hub/popups/PNL_Popup_AppleWarning.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;
using namespace Kivo4::Analytics;
using namespace Kivo4::Events;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {

namespace {

bool OwnsItemOfClass(std::string_view itemClass) {
  return std::ranges::any_of(ServerService::User()->Inventory()->Items(),
                             [&](const auto& item) { return item->ItemClass() == itemClass; });
}

} // namespace

// Ownership is read from the class of the items in the inventory, not from the bundle's id: one
// item of class StarterItem is enough to hide the starter pack. An id other than these three gives
// false, so that bundle stays on offer.
bool PNL_Store::IsOwnedBundle(const std::string& id) {
  return (id == CatalogItemIds::RemoveAds && OwnsItemOfClass("AdRemoval")) ||
         (id == CatalogItemIds::StarterPack && OwnsItemOfClass("StarterItem")) ||
         (id == CatalogItemIds::ClassicPack && OwnsItemOfClass("UltimateItem"));
}

ENGINE_REGISTER(PNL_Store, type) {
  using Self = PNL_Store;
  type.Base<UIPanel>()
      .Field("bundleItemTemplate", &Self::bundleItemTemplate)
      .Field("noAdsBundleTemplate", &Self::noAdsBundleTemplate)
      .Field("smallGemsPackItemTemplate", &Self::smallGemsPackItemTemplate)
      .Field("mediumGemsPackItemTemplate", &Self::mediumGemsPackItemTemplate)
      .Field("largeGemsPackItemTemplate", &Self::largeGemsPackItemTemplate)
      .Field("freeStoreDailyGift", &Self::freeStoreDailyGift)
      .Field("storeItemsHolder", &Self::storeItemsHolder)
      .Field("appleSignInButton", &Self::appleSignInButton)
      .Method("UI_ShowGemItems", &Self::UI_ShowGemItems)
      .Method("UI_ShowBundleItems", &Self::UI_ShowBundleItems)
      .Method("UI_CloseStore", &Self::UI_CloseStore)
      .Method("UI_SignInApple", &Self::UI_SignInApple);
}

Ref<PNL_Store> PNL_Store::Instance() {
  return PanelService().GetPanel<PNL_Store>(UIPanelIds::Store);
}

// A closed store fills its list in OnTurnOn. One that is already open is not turned on again, so
// its list is rebuilt directly.
void PNL_Store::OpenAtGems() {
  if (IsActiveAndEnabled())
    UI_ShowGemItems();
  else
    ShowPopup({}, true);
}

void PNL_Store::OnTurnOn() {
  EventManager::Listen<PurchaseErrorEvent>(Action{this, [this] { ToggleLoadingOverlay(false); }});
  UI_ShowBundleItems();
  UpdateLinkAppleVisibility();
  EventManager::Fire(this, AnalyticsUiPanelOpenedEvent{Name()});
}

void PNL_Store::OnUpdate() {
  if (PlatformSpecificControls::AndroidBackButtonPressed(*this))
    UI_CloseStore();
}

void PNL_Store::ToggleLoadingOverlay(bool activeState) {
  if (activeState)
    PanelService().Show(UIPanelIds::PurchaseLoadingScreen);
  else
    PanelService().Hide(UIPanelIds::PurchaseLoadingScreen);
}

void PNL_Store::UI_CloseStore() {
  // The overlay is a panel of its own and would stay up after the store has gone.
  ToggleLoadingOverlay(false);
  EventManager::RemoveAllListeners<PurchaseErrorEvent>();
  EventManager::Fire(this, StoreMenuClosedEvent{});
  PanelService().Hide(PanelId());
  const auto minigames = Service::Get<MinigameService>();
  // The pause is a toggle, so it is called only for a session that is paused; otherwise closing
  // the store would pause the game. CurrencyUI pauses the game when it opens the store.
  if (minigames->MinigamesSessionRunning() && minigames->MinigamePaused())
    minigames->TogglePauseGame();
}

// The list

Ref<StoreItemUI> PNL_Store::AddCard(const Ref<StoreItemUI>& cardTemplate, const std::string& itemId) {
  const auto card = CloneRow(cardTemplate, storeItemsHolder, itemId);
  // Each card goes to the top, so the list reads in the reverse order of adding: packs A and B
  // followed by bundle C stand as C, B, A.
  card->Owner().SetSiblingIndex(0);
  return card;
}

void PNL_Store::UI_ShowBundleItems() {
  DestroyClonedRows(*storeItemsHolder);
  // Gem packs are added first because later cards are put above them. The bundles end up over the
  // packs, and the gift, moved to the top last, over both.
  ShowGemItems();
  for (const auto& item : ServerService::CatalogItems()) {
    if (item->ItemClass() != "Bundle" || IsOwnedBundle(item->ItemId()))
      continue;
    const bool removesAds = item->ItemId() == CatalogItemIds::RemoveAds;
    // A bundle without this key counts as having no character. The card that removes adverts does
    // not get the character line, whatever its data says.
    const bool includesCharacter = item->CustomData().value(CatalogItemCustomDataKeys::IncludesCharacter, false);
    AddCard(removesAds ? noAdsBundleTemplate : bundleItemTemplate, item->ItemId())
        ->Bind(item, includesCharacter && !removesAds, false);
  }
  SetupFreeStoreDailyGift().Detach();
}

void PNL_Store::ShowGemItems() {
  // A pack that states no size has that of the pack before it.
  std::string size = "Medium";
  for (const auto& item : ServerService::CatalogItems()) {
    if (item->ItemClass() != "GemPack")
      continue;
    // Packs that state Small, nothing, Medium, nothing come out as Small, Small, Medium, Medium. A
    // size other than Small or Medium takes the large template.
    size = item->CustomData().value(CatalogItemCustomDataKeys::PrefabSize, size);
    AddCard(size == "Small"    ? smallGemsPackItemTemplate
            : size == "Medium" ? mediumGemsPackItemTemplate
                               : largeGemsPackItemTemplate,
            item->ItemId())
        ->Bind(item, false, true);
  }
}

// The list does not wait for this task, so the other cards are up while the server is still being
// asked. The gift card is not a clone but one lasting object, moved back to the top after each
// rebuild.
Task<> PNL_Store::SetupFreeStoreDailyGift() {
  if (!freeStoreDailyGift)
    co_return;
  freeStoreDailyGift->Owner().SetSiblingIndex(0);
  co_await TryExpireDailyGift();
  freeStoreDailyGift->RefreshUI();
}

Task<> PNL_Store::TryExpireDailyGift() {
  const DateTime created = ServerService::User()->SecondaryData()->ActiveStoreDailyGift.CreationTime;
  // A gift lasts 1440 minutes, which is a day: one created on Monday at 10:00 is kept until
  // Tuesday at 10:00 and expires at that very moment. The card counts down by its own
  // refreshMinutes, 1440 by default, so the two values have to change together.
  if (!freeStoreDailyGift || created.AddMinutes(1440) > ServerService::Server()->ServerTimeUTCNow())
    co_return;
  Log::Info("Expiring the previous daily questy reward");
  co_await freeStoreDailyGift->ExpireCurrentDailyGift();
}

// Linking the account

void PNL_Store::UpdateLinkAppleVisibility() {
  appleSignInButton->SetActive(Service::Get<AppleAuthService>()->AppleAuthAvailable() &&
                               !Service::Get<ServerService>()->AppleLinkedAccountLoggedIn());
}

Task<> PNL_Store::UI_SignInApple() {
  Log::Info("Apple Auth button pressed!");
  const auto apple = Service::Get<AppleAuthService>();
  if (co_await apple->SignInWithApple()) {
    const AccountLinkResult result = co_await Service::Get<ServerService>()->PerformLinkAppleAccount();
    // A failed link ends the Apple session too, so that the device is not left signed in to an
    // account that the server did not link.
    if (result == AccountLinkResult::Failed)
      apple->SignOutWithApple();
    else if (result == AccountLinkResult::AccountAlreadyClaimed) {
      // The player has to choose: accepting leads to SwitchToAppleAccount, declining to
      // KeepThisAccount. The answer is not awaited here, and the method goes on to its last step
      // at once.
      const auto warning = PanelService().GetPanel<PNL_Popup_AppleWarning>(UIPopupIds::PopupAppleWarning);
      warning->OnAcceptPressed += {this, &PNL_Store::SwitchToAppleAccount};
      warning->OnDeclinePressed += {this, &PNL_Store::KeepThisAccount};
      warning->ShowPopup({}, true);
    }
  }
  UpdateLinkAppleVisibility();
}

Task<> PNL_Store::SwitchToAppleAccount() {
  PanelService().Hide(UIPopupIds::PopupAppleWarning);
  co_await BehindPurchaseOverlay(Service::Get<ServerService>()->AppleOverwrite());
  // UI_CloseStore also ends the listening for purchase errors and resumes a paused minigame, which
  // HideAllExcept alone would not do. Afterwards only the root panel is left: the minigame during
  // a session, otherwise the hub.
  UI_CloseStore();
  const auto& root =
      Service::Get<MinigameService>()->MinigamesSessionRunning() ? UIPanelIds::Minigame : UIPanelIds::HubWorld;
  PanelService().HideAllExcept(root);
  PanelService().Show(root);
}

void PNL_Store::KeepThisAccount() {
  Service::Get<AppleAuthService>()->SignOutWithApple();
  PanelService().Hide(UIPopupIds::PopupAppleWarning);
}

} // namespace Kivo4
