/*
 * Runs the panel that appears when gems or coins run short. The caller picks the side with Setup
 * and then shows the panel, as PNL_Popup_NoMoreLives does for gems. Coins come from a bought pack
 * or a reward advert, and both wait behind the purchase overlay; gems lead on to the store.
 */
#include "screens/hub/popups/PNL_NoCurrency.h"

#include "backend/ServerService.h"
#include "core/constants/CatalogItemIds.h"
#include "core/constants/UIPanelIds.h"
#include "core/scene/PlatformSpecificControls.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/reflect/Register.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "framework/services/Service.h"
#include "monetisation/ads/AdPlacement.h"
#include "monetisation/ads/AdsService.h"
#include "monetisation/store/StoreService.h"
#include "screens/PurchaseWait.h"
#include "screens/features/store/PNL_Store.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;
using namespace Kivo4::Analytics;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {

ENGINE_REGISTER(PNL_NoCurrency, type) {
  using Self = PNL_NoCurrency;
  type.Base<UIPanel>()
      .Field("gemsContainer", &Self::gemsContainer)
      .Field("coinsContainer", &Self::coinsContainer)
      .Field("buyCoinsLabel", &Self::buyCoinsLabel)
      .Field("watchCoinsLabel", &Self::watchCoinsLabel)
      .Field("adWatchCoinCount", &Self::adWatchCoinCount)
      .Method("UI_BuyCoins", &Self::UI_BuyCoins)
      .Method("UI_WatchAdForCoins", &Self::UI_WatchAdForCoins)
      .Method("UI_Yes", &Self::UI_Yes)
      .Method("UI_CloseNoCurrency", &Self::UI_CloseNoCurrency);
}

Ref<PNL_NoCurrency> PNL_NoCurrency::Instance() {
  return PanelService().GetPanel<PNL_NoCurrency>(UIPanelIds::NoCurrency);
}

void PNL_NoCurrency::OnInit() {
  // The label and the grant in UI_WatchAdForCoins read the same field, so the promised and the
  // paid amount agree.
  watchCoinsLabel->Set("watch_ad"_loc, {std::to_string(adWatchCoinCount)});
  const auto pack = ServerService::GetCatalogItem(CatalogItemIds::CoinPack1);
  const auto store = Service::Get<StoreService>();
  // Without the pack, or with a pack that holds no currency, the label keeps the text it had. If
  // the store is unavailable the amount is still shown, with an empty price.
  if (pack && !pack->BundleCurrencies().empty())
    buyCoinsLabel->Set("more_coins"_loc,
                       {std::to_string(pack->BundleCurrencies().front().Quantity),
                        store->StoreAvailable() ? store->GetLocalisedPriceString(*pack) : std::string()});
}

void PNL_NoCurrency::OnTurnOn() {
  EventManager::Fire(this, AnalyticsUiPanelOpenedEvent{Name()});
}

void PNL_NoCurrency::OnUpdate() {
  if (PlatformSpecificControls::AndroidBackButtonPressed(*this))
    UI_CloseNoCurrency();
}

void PNL_NoCurrency::Setup(bool gems) {
  // Exactly one of the two containers is on after this call.
  gemsContainer->SetActive(gems);
  coinsContainer->SetActive(!gems);
}

Task<> PNL_NoCurrency::UI_BuyCoins() {
  const auto pack = ServerService::GetCatalogItem(CatalogItemIds::CoinPack1);
  if (!pack)
    co_return;
  // The result is not read, so the panel closes whether or not the purchase went through. Only a
  // missing pack, handled above, leaves it open.
  co_await BehindPurchaseOverlay(Service::Get<StoreService>()->PurchaseItem(pack));
  UI_ClosePopup_Confirm();
}

Task<> PNL_NoCurrency::UI_WatchAdForCoins() {
  const auto ads = Service::Get<AdsService>();
  // With no advert ready the panel stays open, so the player can still buy the pack.
  if (!ads->RewardAdAvailable(AdPlacement::NeedCoinsReward)) {
    Log::Info("Reward Ad not available.");
    co_return;
  }
  const bool watchedUntilEnd = co_await ads->ShowRewardAd(AdPlacement::NeedCoinsReward);
  Log::Info("Reward Ad watchedUntilEnd {}", FormatBool(watchedUntilEnd));
  // An advert broken off early pays nothing, but the panel closes all the same. The grant is
  // awaited first, so the panel stays until it has finished.
  if (watchedUntilEnd)
    co_await BehindPurchaseOverlay(ServerService::User()->GrantCurrencyAsync("CN", adWatchCoinCount));
  UI_ClosePopup_Confirm();
}

void PNL_NoCurrency::UI_Yes() {
  PNL_Store::Instance()->OpenAtGems();
  UI_ClosePopup_Confirm();
}

} // namespace Kivo4
