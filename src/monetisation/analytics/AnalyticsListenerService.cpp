/*
 * Turns the game's analytics records into events for the engine's analytics and for Firebase.
 * InitEssentials registers the listeners, most of them through Report, which pairs a record type
 * with an event name and a function that maps its fields to parameters. From then on a fired
 * record passes through LogDeltaAndFireBaseEvent and LogAnalyticsServiceEvent to AnalyticsManager.
 * Server and purchase events have handlers of their own, because they need a catalogue lookup, a
 * check or a different target. Apart from the booster counts, which are read from the inventory on
 * delivery, the Report mappings send what the record holds.
 */
#include "monetisation/analytics/AnalyticsListenerService.h"

#include "backend/ServerService.h"
#include "core/constants/FTUESectionId.h"
#include "engine/base/Log.h"
#include "engine/reflect/Register.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "framework/services/DeclareService.h"
#include "minigames/records/MinigameModifier.h"
#include "monetisation/InitScene.h"
#include "monetisation/ads/AdPlacement.h"
#include "monetisation/analytics/AnalyticsInitService.h"
#include "monetisation/analytics/AnalyticsNames.h"
#include "monetisation/analytics/AnalyticsOverrides.h"
#include "player/DailyQuestsService.h"

using namespace Engine;
using namespace Nimbrel::GameFramework;
using namespace Nimbrel::Analytics;
using namespace Kivo4::CatalogueItemKeys;
using namespace Kivo4::Events;
using Nimbrel::Events::EventManager;

namespace Kivo4::Analytics {

namespace {

namespace Name = Kivo4::Analytics::AnalyticsEventNames;
namespace P = AnalyticsParameterNames;

constexpr auto Boosters = &AnalyticsListenerService::AnalyticsGetBoosterCount;

// Only SERVER_LOGIN_COMPLETE passes a measured time. The start of the login and the end of the
// game's load leave the duration at 0, which therefore doesn't mean an instant load.
void LogLoadEvent(const char* loadType, float duration = 0) {
  AnalyticsListenerService::LogEvent(Name::GameLoadEvent,
                                     {{P::LoadType, loadType}, {P::LoadDuration, duration}, {P::DownloadSize, 0.f}});
}

} // namespace

// The quest service reports the day's quests as it starts, so it must find the listeners in place.
ENGINE_REGISTER(AnalyticsListenerService, type) {
  DeclareService(type).DependsOn<AnalyticsInitService>().InitPrecedes<DailyQuestsService>();
}

void AnalyticsListenerService::InitEssentials() {
  if (!MayLoad("AnalyticsListenerService"))
    return;
  Log::Info("Initialising the analytics overrides");
  AnalyticsOverrides::Instance()->analyticsEventNames.iapPurchased.clear();
  AnalyticsManager::Instance()->OnSendPurchaseEvent += {this, &AnalyticsListenerService::OnPurchaseEvent};
  RegisterGameplayListeners();
  RegisterServerListeners();
  RegisterTransactionListeners();
  RegisterProgressionListeners();
  RegisterEventsListeners();
  RegisterMiscListeners();
  LogEvent(Name::AnalyticsInitComplete);
}

void AnalyticsListenerService::InitFinal() {
  if (ServerService::User()->IsNewUser())
    LogEvent(Name::NewPlayerCustom);
}

// Sending

void AnalyticsListenerService::LogAnalyticsServiceEvent(const std::string& eventName, const Parameters& parameters,
                                                        AnalyticsServices analyticsServices,
                                                        bool addDefaultParameters) {
  // Asked again for each event, since the logging methods are static and can be called without
  // InitEssentials having run. A refused event is dropped, not kept for later.
  if (!MayLoad("Log Analytics Service Event"))
    return;
  Parameters all;
  if (addDefaultParameters)
    AddDefaultParameters(all);
  // The defaults go in first, so a caller's value wins under the same name: a passed IsDeveloper
  // of true replaces the default false.
  for (const auto& [name, value] : parameters)
    all[name] = value;
  AnalyticsManager::SendAnalyticEvent(eventName, all, analyticsServices);
}

void AnalyticsListenerService::LogEvent(const std::string& eventName, const Parameters& parameters) {
  // Written before the check in LogAnalyticsServiceEvent, so this line in the log shows that an
  // event was asked for, not that it went out.
  Log::Info("ANALYTICS EVENT SENT TO DELTA DNA: {}", eventName);
  LogAnalyticsServiceEvent(eventName, parameters, EngineAnalytics, true);
}

void AnalyticsListenerService::LogDeltaAndFireBaseEvent(const std::string& eventName, const Parameters& parameters) {
  // Two separate sends, each building its own set of parameters with the defaults added.
  // LogFireBaseEvent differs in that its parameters reach Firebase without the defaults.
  LogAnalyticsServiceEvent(eventName, parameters, EngineAnalytics, true);
  LogAnalyticsServiceEvent(eventName, parameters, Firebase, true);
}

void AnalyticsListenerService::LogFireBaseEvent(const std::string& eventName, const Parameters& parameters) {
  LogAnalyticsServiceEvent(eventName, parameters, Firebase, false);
}

void AnalyticsListenerService::AddDefaultParameters(Parameters& parameters) {
  parameters[P::IsDeveloper] = false;
}

int AnalyticsListenerService::AnalyticsGetBoosterCount(const std::string& boosterId) {
  // Returns the count of the first entry with this id and doesn't add up duplicates: entries of 3
  // and 2 would give 3. An item that isn't owned, or is owned but not listed, gives 0.
  if (ServerService::User()->OwnsItem(boosterId))
    for (const auto& item : ServerService::User()->Inventory()->Items())
      if (item->ItemId() == boosterId)
        return item->Count();
  return 0;
}

std::string AnalyticsListenerService::GetAdTypeStr(Nimbrel::Ads::AdType type) {
  // The keys are single AdType bits, so a mask that joins two of them has no name: 1 gives REWARD
  // and 2 gives INTERSTITIAL, but 3 gives UNKNOWN.
  static const std::map<int, std::string> names{{1, "REWARD"}, {2, "INTERSTITIAL"}, {4, "BANNER"}, {8, "OFFERWALL"}};
  const auto name = names.find(static_cast<int>(type));
  return name == names.end() ? "UNKNOWN" : name->second;
}

// The schema

template <class Record, class Describe>
void AnalyticsListenerService::Report(const char* eventName, Describe describe) {
  // The listener outlives this call, so it keeps copies of eventName and describe. The name is
  // copied as a pointer and must stay valid as long as the listener does, so pass a constant and
  // not the text of a temporary string. The mapping runs at each delivery and mustn't capture
  // references to locals.
  EventManager::Listen<Record>(EventManager::RecordCallback<Record>{
      this, [=](const Record& record) { LogDeltaAndFireBaseEvent(eventName, describe(record)); }});
}

void AnalyticsListenerService::RegisterGameplayListeners() {
  // The booster counts come from the inventory and not from the record, so it matters when the
  // event is fired: a player who has 3 shields and spends one is reported with 3 if the event
  // comes before the spending, and with 2 if it comes after.
  Report<AnalyticsMinigameStartEvent>(Name::MinigameStart, [](const auto& e) {
    return Parameters{{P::BoosterTimeFreeze, Boosters(TimeFreezeItemId)},
                      {P::BoosterShield, Boosters(ShieldItemId)},
                      {P::BoosterMoneyTime, Boosters(MoneyTimeItemId)},
                      {P::MinigameID, e.MinigameID},
                      {P::MinigameModifier, e.MinigameModifier},
                      {P::CurrentBeanEquipped, e.CurrentBeanEquipped},
                      {P::MinigameType, e.MinigameType},
                      {P::EventID, e.EventID},
                      {P::LteEventName, e.LteEventName}};
  });
  Report<AnalyticsMinigameEndEvent>(Name::MinigameEnd, [](const auto& e) {
    return Parameters{{P::CoinAmount, e.CoinAmount},
                      {P::GemAmount, e.GemAmount},
                      {P::MinigameID, e.MinigameID},
                      {P::TimeRemainingInMinigame, e.TimeRemainingInMinigame},
                      {P::MinigameResult, e.MinigameResult},
                      {P::MinigameStreak, e.MinigameStreak},
                      {P::MinigameScore, e.MinigameScore},
                      {P::MinigameModifier, e.MinigameModifier},
                      {P::CurrentBeanEquipped, e.CurrentBeanEquipped},
                      {P::EventID, e.EventID},
                      {P::LteEventName, e.LteEventName}};
  });
  Report<AnalyticsMinigameRatedEvent>(Name::MinigameRating, [](const auto& e) {
    return Parameters{{P::MinigameID, e.MinigameID},
                      {P::MinigameRating, e.MinigameRating},
                      {P::MinigameScore, e.MinigameScore},
                      {P::MinigameModifier, e.MinigameModifier}};
  });
}

void AnalyticsListenerService::RegisterTransactionListeners() {
  // The direction is given by SourceOrSink and no sign is applied to the amounts here, so the two
  // have to be read together.
  Report<AnalyticsCurrencyChangedEvent>(Name::CurrencyChanged, [](const auto& e) {
    return Parameters{{P::CurrencyType, e.CurrencyType},
                      {P::SourceOrSink, e.SourceOrSink},
                      {P::CoinAmount, e.CoinAmount},
                      {P::GemAmount, e.GemAmount}};
  });
  Report<AnalyticsItemPurchasedEvent>(Name::ItemPurchased, [](const auto& e) {
    return Parameters{{P::CurrencyType, e.CurrencyType},
                      {P::ItemType, e.ItemType},
                      {P::ItemName, e.ItemName},
                      {P::CoinAmount, e.CoinAmount},
                      {P::GemAmount, e.GemAmount},
                      {P::EnergyAmount, e.EnergyAmount},
                      {P::BoosterTimeFreeze, Boosters(TimeFreezeItemId)},
                      {P::BoosterShield, Boosters(ShieldItemId)},
                      {P::BoosterMoneyTime, Boosters(MoneyTimeItemId)}};
  });
  Report<AnalyticsAdViewedEvent>(Name::AdViewed, [](const auto& e) {
    return Parameters{{P::AdType, e.AdType},
                      {P::AdPlacement, e.AdPlacement},
                      {P::AdRewardType, e.AdRewardType},
                      {P::AdRewardAmount, e.AdRewardAmount}};
  });
  // One store purchase can appear under several names: this event comes from a record the game
  // fires, OnPurchased adds one for each currency in the bundle, and OnPurchaseEvent reports the
  // store's receipt. Adding them up would count the same sale more than once.
  Report<AnalyticsIAPEvent>(Name::IAP, [](const auto& e) {
    return Parameters{{P::StoreBundleID, e.StoreBundleID},
                      {P::ProductPackType, e.ProductPackType},
                      {P::CoinAmount, e.CoinAmount},
                      {P::GemAmount, e.GemAmount},
                      {P::EnergyAmount, e.EnergyAmount},
                      {P::BoosterTimeFreeze, Boosters(TimeFreezeItemId)},
                      {P::BoosterShield, Boosters(ShieldItemId)},
                      {P::BoosterMoneyTime, Boosters(MoneyTimeItemId)},
                      {P::ItemType, e.ItemType},
                      {P::ItemName, e.ItemName}};
  });
  Report<AnalyticsEnergyChangedEvent>(Name::EnergyChanged, [](const auto& e) {
    return Parameters{
        {P::EnergyType, e.EnergyType}, {P::SourceOrSink, e.SourceOrSink}, {P::EnergyAmount, e.EnergyAmount}};
  });
}

void AnalyticsListenerService::RegisterProgressionListeners() {
  Report<AnalyticsDecorationUnlockedEvent>(Name::DecorationUnlock, [](const auto& e) {
    return Parameters{{P::CurrentEnvironmentID, e.CurrentEnvironmentID},
                      {P::CurrentArea, e.CurrentArea},
                      {P::CurrentDecoration, e.CurrentDecoration},
                      {P::CoinAmount, e.CoinAmount}};
  });
  Report<AnalyticsBeanUnlockedEvent>(Name::BeanUnlock,
                                     [](const auto& e) { return Parameters{{P::BeanUnlockedID, e.BeanID}}; });
}

void AnalyticsListenerService::RegisterEventsListeners() {
  Report<AnalyticsLeaderboardsEndEvent>(Name::LeaderboardEnd, [](const auto& e) {
    return Parameters{{P::Position, e.Position},
                      {P::Score, e.Score},
                      {P::CoinTotal, e.CoinAmount},
                      {P::GemTotal, e.GemAmount},
                      {P::EnergyAmount, e.EnergyAmount},
                      {P::BoosterTimeFreeze, Boosters(TimeFreezeItemId)},
                      {P::BoosterShield, Boosters(ShieldItemId)},
                      {P::BoosterMoneyTime, Boosters(MoneyTimeItemId)}};
  });
  Report<AnalyticsLimitedTimeEventStartedEvent>(
      Name::LimitedTimeEventStart, [](const auto& e) { return Parameters{{P::LteEventName, e.LimitedTimeEventName}}; });
  Report<AnalyticsLimitedTimeEventRewardEvent>(Name::LimitedTimeEventReward, [](const auto& e) {
    return Parameters{{P::CoinAmount, e.CoinAmount}, {P::GemAmount, e.GemAmount}};
  });
}

void AnalyticsListenerService::RegisterMiscListeners() {
  Report<AnalyticsPlayerSnapshotEvent>(Name::PlayerSnapshot, [](const auto& e) {
    return Parameters{{P::CoinTotal, e.CoinTotal},
                      {P::GemTotal, e.GemTotal},
                      {P::EnergyTotal, e.EnergyTotal},
                      {P::BoosterTimeFreeze, Boosters(TimeFreezeItemId)},
                      {P::BoosterShield, Boosters(ShieldItemId)},
                      {P::BoosterMoneyTime, Boosters(MoneyTimeItemId)},
                      {P::MinigameID, e.MinigameID},
                      {P::MinigameStreak, e.MinigameStreak},
                      {P::CurrentBeanEquipped, e.CurrentBeanEquipped},
                      {P::CurrentEnvironmentID, e.CurrentEnvironmentID},
                      {P::CurrentArea, e.CurrentArea},
                      {P::CurrentDecoration, e.CurrentDecoration}};
  });
  Report<AnalyticsNotificationsEnterEvent>(
      Name::NotificationEnter, [](const auto& e) { return Parameters{{P::NotificationID, e.NotificationID}}; });
  Report<AnalyticsFTUESectionCompletedEvent>(Name::FTUESectionCompleted, [](const auto& e) {
    return Parameters{{P::FTUESectionCompletedID, e.FTUESectionId}};
  });
  Report<AnalyticsFTUEStepCompletedEvent>(Name::FTUEStepCompleted,
                                          [](const auto& e) { return Parameters{{P::FTUEID, e.FTUEStepID}}; });
  // EnumName sends the quest's name instead of a number, so renaming an enumerator changes what
  // the reports contain. RewardAmount travels as CoinAmount, with CurrencyType beside it to tell
  // which currency it counts.
  Report<AnalyticsDailyQuestCompletedEvent>(Name::MissionCompleted, [](const auto& e) {
    return Parameters{
        {P::MissionID, EnumName(e.MissionID)}, {P::CurrencyType, e.CurrencyType}, {P::CoinAmount, e.RewardAmount}};
  });
  // MissionID holds dailyQuestIds here, where the completed event above has a single quest's name
  // under the same parameter.
  Report<AnalyticsDailyQuestGeneratedEvent>(Name::MissionGenerated,
                                            [](const auto& e) { return Parameters{{P::MissionID, e.dailyQuestIds}}; });
}

// These use Listen directly, because Report would send to Firebase as well: the load events go
// through LogEvent, to the engine's analytics alone.
void AnalyticsListenerService::RegisterServerListeners() {
  EventManager::Listen<PlayFabItemIAPPurchasedEvent>({this, &AnalyticsListenerService::OnPurchased});
  EventManager::Listen<ServerInitStartEvent>(Action{this, [] { LogLoadEvent("SERVER_LOGIN_START"); }});
  EventManager::Listen<ServerInitCompleteEvent>({this, &AnalyticsListenerService::OnServerReady});
  EventManager::Listen<GameLoadedCompletedEvent>(Action{this, [] { LogLoadEvent("GAME_LOAD_COMPLETED"); }});
}

void AnalyticsListenerService::OnServerReady(const ServerInitCompleteEvent& start) {
  LogLoadEvent("SERVER_LOGIN_COMPLETE", start.InitTime);
}

// Reports the currencies inside a purchased bundle, at most one event for each: a pack with 500 GM
// and 1000 CN gives an HCEvent of 500 and an SCEvent of 1000, and a pack with neither gives none.
// A product that isn't in the catalogue is passed over silently.
void AnalyticsListenerService::OnPurchased(const PlayFabItemIAPPurchasedEvent& purchase) {
  const auto item = ServerService::GetCatalogItem(purchase.ProductId);
  if (!item)
    return;
  const auto& currencies = item->BundleCurrencies();
  // Each search stops at the first entry with its id, or at end() if there is none, which is why
  // the tests below compare with end() before they read Quantity.
  const auto gems = std::ranges::find(currencies, "GM", &BundledItem::Id);
  const auto coins = std::ranges::find(currencies, "CN", &BundledItem::Id);
  // A coin pack has no gems at all, and is still a source of coins.
  if (gems != currencies.end() && gems->Quantity > 0)
    LogDeltaAndFireBaseEvent(Name::HCEvent, {{P::HCType, "GM"},
                                             {P::HCAmount, gems->Quantity},
                                             {P::HCMode, "SOURCE"},
                                             {P::HCSourceType, "IAP Purchased"},
                                             {P::HCSourceSpecific, purchase.ProductId}});
  if (coins != currencies.end() && coins->Quantity > 0)
    LogDeltaAndFireBaseEvent(Name::SCEvent, {{P::SCType, "CN"},
                                             {P::SCAmount, coins->Quantity},
                                             {P::SCMode, "SOURCE"},
                                             {P::SCSourceType, "IAP Purchased"},
                                             {P::SCSourceSpecific, purchase.ProductId}});
}

void AnalyticsListenerService::OnPurchaseEvent(const Parameters& /*parameters*/,
                                               const Nimbrel::Store::PurchaseAcceptedEventArgs& purchase) {
  namespace F = FirebaseAnalyticsParameterNames;
  const auto& receipt = purchase.receipt;
  // Without the raw receipt neither of the reports below is sent, so both cover the same
  // purchases.
  if (receipt.rawReceipt.empty()) {
    Log::Error("Unable to log purchase as raw receipt is empty");
    return;
  }
  const std::string& title = purchase.product->GetOverridableMetaData().title;
  // An empty order id is replaced by a fixed text here, while the Firebase event below gets it as
  // it is. ProductId is the product's title if it has one and its general id otherwise; Firebase
  // gets the receipt's product id.
  AnalyticsManager::TrySendEngineAnalyticsEvent(
      "igeEvent", {{P::TransactionId, receipt.orderId.empty() ? "0xDEAD" : receipt.orderId},
                   {P::ProductId, title.empty() ? purchase.product->GeneralProductId() : title}});
  // The cost stays in micros, millionths of the currency unit: 4990000 stands for 4.99 in the
  // currency of CurrencyCode. No defaults are added, so just these four parameters are passed on.
  LogFireBaseEvent(FirebaseAnalyticsEventNames::InAppPurchaseVerified, {{F::ProductId, receipt.productId},
                                                                        {F::Cost, receipt.priceAmountMicros},
                                                                        {F::CurrencyCode, receipt.priceCurrencyCode},
                                                                        {F::OrderId, receipt.orderId}});
}

} // namespace Kivo4::Analytics
