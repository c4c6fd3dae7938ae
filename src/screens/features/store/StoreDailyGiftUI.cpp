/*
 * Shows the daily gift with its countdown and claim count, and hands it out after a reward advert.
 * RefreshUI copies the active gift into claimableReward and draws title and icon; OnUpdate works
 * from that copy to keep the countdown, the count and canClaim current. UI_BuyButtonPressed relies
 * on canClaim, then goes through advert, claim, fetch and redraw in that order. PNL_Store decides
 * when a gift is too old and calls ExpireCurrentDailyGift.
 */
#include "screens/features/store/StoreDailyGiftUI.h"

#include "backend/ServerService.h"
#include "core/GameLogger.h"
#include "core/async/AsyncCall.h"
#include "core/settings/Kivo4ServerSettings.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/reflect/Register.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "framework/GameFSM.h"
#include "framework/services/Service.h"
#include "monetisation/ads/AdPlacement.h"
#include "monetisation/ads/AdsService.h"
#include "monetisation/store/StoreService.h"
#include "screens/LoadSprite.h"
#include "ui/labels/UILocLabelBase.h"
#include "ui/localisation/LocStruct.h"

using namespace Engine;
using namespace Kivo4::Analytics;
using namespace Kivo4::Events;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::GameFSM;
using Nimbrel::GameFramework::Service;
using Nimbrel::Localisation::LocID;
using Nimbrel::Localisation::LocSubstring;

namespace Kivo4 {

namespace {

int Collected() {
  return ServerService::User()->SecondaryData()->NumFreeGiftsCollectedToday;
}

int Claimable() {
  return Kivo4ServerSettings::Settings()->Shared.NumDailyGiftsClaimable;
}

/// A currency by its code's row, and a bean by its own.
LocSubstring GiftName(const Reward& gift) {
  // A bean is named by its Id, since the kind alone would not say which bean it is.
  switch (gift.RewardType) {
  case EReward::Coins: return LocID(CurrencyKeys::CurrencyKey_Coins);
  case EReward::Gems: return LocID(CurrencyKeys::CurrencyKey_Gems);
  case EReward::Bean: return LocID(std::string(EnumName(gift.Id)));
  default: return std::string(EnumName(gift.RewardType));
  }
}

} // namespace

ENGINE_REGISTER(StoreDailyGiftUI, type) {
  using Self = StoreDailyGiftUI;
  type.Base<StoreItemUI>()
      .Field("expiresText", &Self::expiresText)
      .Field("numberClaimedText", &Self::numberClaimedText)
      .Field("timerContainer", &Self::timerContainer)
      .Field("inactiveOverlay", &Self::inactiveOverlay)
      .Field("refreshMinutes", &Self::refreshMinutes);
}

void StoreDailyGiftUI::RefreshUI() {
  // The fetch is not awaited: what follows draws the data at hand. A caller that needs the new
  // state has to fetch and wait first, as UI_BuyButtonPressed does.
  ServerService::User()->FetchFastUserDataAsync().Detach();
  Log::Info("Refreshing ui: {}", Collected());
  const Reward gift = ServerService::User()->SecondaryData()->ActiveStoreDailyGift;
  claimableReward = gift;
  ShowClaimCount();
  const bool isCoins = gift.RewardType == EReward::Coins;
  titleLabel->Set("Store_DailyGiftAmount"_loc, {std::to_string(gift.Amount), GiftName(gift)});
  // An Id names the picture if there is one. Without it, coins give Rewards_Coins and any other
  // kind gives Rewards_Gems.
  LoadSpriteInto(itemIcon, fmt::format("Rewards_{}", gift.Id != ERewardId::Null ? std::string(EnumName(gift.Id))
                                                     : isCoins                  ? "Coins"
                                                                                : "Gems"))
      .Detach();
}

void StoreDailyGiftUI::ShowClaimCount() {
  numberClaimedText->SetText(fmt::format("{}/{}", Collected(), Claimable()));
}

void StoreDailyGiftUI::OnUpdate() {
  // Until RefreshUI has stored a gift, canClaim stays false, so the overlay covers the card and a
  // press does nothing.
  if (GameFSM::FSMReady() && claimableReward) {
    // The time left is held at zero once the gift has run out, so the text does not turn negative.
    // A gift created at 10:00:00 with 1440 minutes shows 21:29:55 when the server's clock is at
    // 12:30:05.
    const TimeSpan left =
        std::max(claimableReward->CreationTime.AddMinutes(refreshMinutes) - ServerService::Server()->ServerTimeUTCNow(),
                 TimeSpan());
    expiresText->SetText(fmt::format("{}:{:02}:{:02}", left.Hours(), left.Minutes(), left.Seconds()));
    timerContainer->SetActive(true);
    // Both limits count: with 3 gifts claimable, the third claim closes the card even if hours are
    // left.
    canClaim = left > TimeSpan() && Collected() < Claimable();
    ShowClaimCount();
  }
  inactiveOverlay->SetActive(!canClaim);
}

Task<> StoreDailyGiftUI::UI_BuyButtonPressed() {
  // Tested here as well because the overlay only shows the state. A true canClaim also means that
  // claimableReward holds a value, which the analytics event at the end depends on.
  if (!canClaim)
    co_return;
  const auto ads = Service::Get<AdsService>();
  if (!ads->RewardAdAvailable(AdPlacement::DailyGiftReward)) {
    Log::Info("Reward Ad not available.");
    co_return;
  }
  const bool watchedUntilEnd = co_await ads->ShowRewardAd(AdPlacement::DailyGiftReward);
  Log::Info("Reward Ad watchedUntilEnd {}", FormatBool(watchedUntilEnd));
  if (watchedUntilEnd) {
    co_await ServerService::User()->FetchFastUserDataAsync();
    co_await Core::AsyncCall::Try(Service::Get<StoreService>()->TryClaimStoreDailyGift(), true,
                                  Core::AsyncCall::LoadingScreenType::UnobtrusiveLoadingIcon, true);
    // Awaited before the redraw, so that RefreshUI finds the count and the gift as they are after
    // the claim.
    co_await ServerService::User()->FetchFastUserDataAsync();
    RefreshUI();
  }
  // Sent for an advert that was broken off as well; the two early returns above send nothing.
  EventManager::Fire(this, AnalyticsAdViewedEvent{"Reward", "DailyGiftReward", "DailyGift", claimableReward->Amount});
}

Task<> StoreDailyGiftUI::ExpireCurrentDailyGift() {
  Log::Info("Expire daily gift");
  // Errors are logged and go no further, so the redraw below takes place in either case and the
  // store, which awaits this without a handler, carries on.
  try {
    const auto answer = co_await ServerService::Execute<ExpireStoreDailyGift>();
    ServerService::User()->UpdateAllData(answer.Raw);
    Log::Info("User watched ads: {}", Collected());
  } catch (const std::exception& error) {
    GameLogger::Log(error.what(), Severity::Error);
  }
  RefreshUI();
}

} // namespace Kivo4
