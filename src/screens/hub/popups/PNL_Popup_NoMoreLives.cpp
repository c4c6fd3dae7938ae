/*
 * Offers another life and holds up the session until the player has decided. The event that asks
 * for the popup prepares and shows it and starts Run, which checks two flags once a frame; the
 * buttons and the countdown end the wait by setting them. Gems and adverts both pay through
 * ReviveFor. Run alone fires the event that lets the session go on, so a path that sets neither
 * flag keeps it waiting. The number of revives chooses the price item and is reset when the
 * session ends.
 */
#include "screens/hub/popups/PNL_Popup_NoMoreLives.h"

#include "backend/ServerService.h"
#include "core/constants/CatalogItemIds.h"
#include "core/constants/UIPanelIds.h"
#include "core/settings/Kivo4ServerSettings.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/ScopeExit.h"
#include "engine/reflect/Register.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "events/MinigameEvents.h"
#include "framework/services/Service.h"
#include "minigames/session/MinigameService.h"
#include "monetisation/ads/AdPlacement.h"
#include "monetisation/ads/AdsService.h"
#include "monetisation/store/StoreService.h"
#include "screens/PurchaseWait.h"
#include "screens/hub/popups/PNL_NoCurrency.h"
#include "screens/hub/showcases/BeanMinigameShowcase.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;
using namespace Kivo4::Analytics;
using namespace Kivo4::Events;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {

ENGINE_REGISTER(PNL_Popup_NoMoreLives, type) {
  using Self = PNL_Popup_NoMoreLives;
  type.Base<UIPanel>()
      .Field("watchAdContainer", &Self::watchAdContainer)
      .Field("starterPackContainer", &Self::starterPackContainer)
      .Field("loadingOverlay", &Self::loadingOverlay)
      .Field("gembutton", &Self::gembutton)
      .Field("popupTimerText", &Self::popupTimerText)
      .Field("totalSessionScore", &Self::totalSessionScore)
      .Field("gemPurchaseCostLbl", &Self::gemPurchaseCostLbl)
      .Field("popupDuration", &Self::popupDuration)
      .Method("UI_PurchaseLifeWithCurrency", &Self::UI_PurchaseLifeWithCurrency)
      .Method("UI_WatchAdForLife", &Self::UI_WatchAdForLife)
      .Method("UI_BuyStarterPack", &Self::UI_BuyStarterPack)
      .Method("UI_NoMoreLivesClose", &Self::UI_NoMoreLivesClose);
}

void PNL_Popup_NoMoreLives::OnInit() {
  EventManager::Listen<ShowNoMoreLivesScreenEvent>(Action{this, &PNL_Popup_NoMoreLives::Offer});
  EventManager::Listen<MinigameSessionEndedEvent>(Action{this, &PNL_Popup_NoMoreLives::Reset});
}

void PNL_Popup_NoMoreLives::OnTurnOn() {
  SetTaskLoadingLayerVisibility(false);
  EventManager::Fire(this, AnalyticsUiPanelOpenedEvent{Name()});
  RefreshUI();
}

void PNL_Popup_NoMoreLives::RefreshUI() {
  // The starter pack is offered only to players without an ad removal item. UI_BuyStarterPack
  // calls this again, so a purchase can remove the offer at once.
  starterPackContainer->SetActive(!Service::Get<AdsService>()->UserOwnsAdRemovalItems());
}

void PNL_Popup_NoMoreLives::Reset() {
  revivesUsed = 0;
  userInteracted = autoClosePnl = pauseTimer = false;
}

void PNL_Popup_NoMoreLives::Offer() {
  BeanMinigameShowcase::Instance()->ToggleActiveBeanLives(false);
  InitialisePopupAndShow();
  // Run is detached because it lasts until the player decides, while this event handler has to
  // return.
  Run().Detach();
}

void PNL_Popup_NoMoreLives::InitialisePopupAndShow() {
  popupTime = popupDuration;
  popupTimerText->SetText(std::to_string(popupDuration));
  totalSessionScore->SetText(std::to_string(Service::Get<MinigameService>()->SessionAccruedScore()));
  gembutton->SetInteractable(true);
  // Any revive counts, so one paid for with gems also ends the advert offer.
  watchAdContainer->SetActive(revivesUsed <= 0);

  // The item id ends in the number of revives so far: the first life is priced by
  // kivo4_minigameLife_0, the next by kivo4_minigameLife_1.
  const auto item = ServerService::GetCatalogItem(PriceItemId());
  const bool priced = item && !item->VirtualCurrencyPrices().empty();
  if (priced)
    lifeGemCost = static_cast<int>(item->VirtualCurrencyPrices().begin()->second);
  gemPurchaseCostLbl->SetText(std::to_string(priced ? lifeGemCost : DefaultGemCost));
  ShowPopup({}, true);
}

Task<> PNL_Popup_NoMoreLives::Run(CancellationToken token) {
  userInteracted = false;
  do {
    co_await NextFrame();
    // Cancelling leaves at once: the popup is not closed and the session is not told to go on.
    if (token.IsCancelled())
      co_return;
  } while (!userInteracted && !autoClosePnl);
  userInteracted = autoClosePnl = false;
  LiftOwnPause();
  // UI_NoMoreLivesClose has closed the popup by itself, so it is closed here only if it is still
  // up.
  if (PanelService().PanelIsActive(PanelId()))
    UI_ClosePopup_Cancel();
  EventManager::Fire(this, ContinueMinigameFlowNoLifePopup{});
}

Routine PNL_Popup_NoMoreLives::PannelCountdown() {
  // From 5 the label goes to 4, 3, 2, 1 and 0 at one-second steps, and then the flag for Run is
  // set.
  while (popupTime > 0 && !autoClosePnl && !pauseTimer) {
    co_await Delay(1);
    // A second during which a payment began is not taken off.
    if (!pauseTimer)
      popupTimerText->SetText(std::to_string(--popupTime));
  }
  // If a pause ended the loop, time is left and the flag keeps its value, so a payment in progress
  // is not cut short.
  autoClosePnl |= popupTime <= 0;
}

void PNL_Popup_NoMoreLives::UI_NoMoreLivesClose() {
  userInteracted = autoClosePnl = true;
  pauseTimer = false;
  UI_ClosePopup_Confirm();
}

void PNL_Popup_NoMoreLives::SetBusy(bool busy) {
  pauseTimer = busy;
  SetTaskLoadingLayerVisibility(busy);
}

void PNL_Popup_NoMoreLives::LiftOwnPause() {
  if (const auto minigames = Service::Get<MinigameService>(); minigames->MinigamePaused())
    minigames->TogglePauseGame();
}

Task<> PNL_Popup_NoMoreLives::UI_PurchaseLifeWithCurrency() {
  // The cost was read when the popup was prepared, so the check uses the price item of this
  // revive.
  if (ServerService::User()->Currency().Gems() >= lifeGemCost) {
    co_await ReviveFor(Service::Get<StoreService>()->PurchaseItemWithHardCurrency(
        PriceItemId(), EPurchasableItemWithHardCurrency::MinigameLife, 1));
    co_return;
  }
  const auto minigames = Service::Get<MinigameService>();
  // The game is paused while the gem panel is open. No flag is set, so Run goes on waiting, and
  // its LiftOwnPause ends the pause later.
  if (minigames->MinigamesSessionRunning() && !minigames->MinigamePaused())
    minigames->TogglePauseGame();
  PNL_NoCurrency::Instance()->Setup(true);
  PanelService().Show(UIPanelIds::NoCurrency);
}

Task<> PNL_Popup_NoMoreLives::UI_WatchAdForLife() {
  const auto ads = Service::Get<AdsService>();
  if (!ads->RewardAdAvailable(AdPlacement::NoLivesReward)) {
    // A missing advert counts as a decision: Run closes the popup and the session goes on without
    // a new life.
    userInteracted = true;
    Log::Info("Reward Ad not available.");
    co_return;
  }
  LiftOwnPause();
  const bool watchedUntilEnd = co_await ReviveFor(ads->ShowRewardAd(AdPlacement::NoLivesReward));
  Log::Info("Reward Ad watchedUntilEnd {}", FormatBool(watchedUntilEnd));
  if (watchedUntilEnd)
    EventManager::Fire(this, AnalyticsAdViewedEvent{"Reward", "NoLivesReward", "Life",
                                                    Kivo4ServerSettings::Settings()->Shared.AdWatchedLifeReward});
}

Task<bool> PNL_Popup_NoMoreLives::ReviveFor(Task<bool> payment) {
  SetBusy(true);
  // Runs on every way out, including an exception from the payment. The captured reference is
  // tested because the panel may be destroyed during the wait.
  const ScopeExit done([self = Ref<PNL_Popup_NoMoreLives>(this)] {
    if (self)
      self->SetBusy(false);
  });
  // A failed payment sets no flag, so the popup stays and the player can choose again.
  if (!co_await payment)
    co_return false;

  LiftOwnPause();
  BeanMinigameShowcase::Instance()->ToggleActiveBeanLives(true);
  co_await BeanMinigameShowcase::Instance()->BeanLifeReviveAnim();

  const auto& settings = Kivo4ServerSettings::Settings()->Shared;
  const auto minigames = Service::Get<MinigameService>();
  // Set only after the animation, so that Run does not close the popup during it. Nothing is
  // awaited from here on, so the lives are in place when Run looks on a later frame.
  userInteracted = true;
  // The count stops at the limit. With a limit of 3 it goes 0, 1, 2, 3 and stays there, and later
  // lives use the price item that ends in 3.
  if (revivesUsed < settings.NumLivesPruchaseable)
    ++revivesUsed;
  minigames->OutcomesHistory().back()->RevivesUsed = true;
  minigames->AddMinigameLives(settings.AdWatchedLifeReward);
  co_return true;
}

Task<> PNL_Popup_NoMoreLives::UI_BuyStarterPack() {
  const auto pack = ServerService::GetCatalogItem(CatalogItemIds::StarterPack);
  if (!pack)
    co_return;
  // Buying the pack does not revive the player or set a flag, so the choice about the life stays
  // open.
  co_await BehindPurchaseOverlay(Service::Get<StoreService>()->PurchaseItem(pack));
  RefreshUI();
}

} // namespace Kivo4
