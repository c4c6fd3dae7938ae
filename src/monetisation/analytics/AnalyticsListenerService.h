#pragma once

#include "engine/reflect/Record.h"
#include "events/GameEvents.h"
#include "events/StoreEvents.h"
#include "framework/services/IService.h"
#include "monetisation/ads/AdType.h"
#include "monetisation/analytics/AnalyticsManager.h"
#include "monetisation/store/IIAPStore.h"

namespace Kivo4::Analytics {

class IAnalyticsListenerService {
public:
  virtual ~IAnalyticsListenerService() = default;
};

/// The game's analytics schema: it turns records of the event bus into named events with ordered parameters.
class AnalyticsListenerService : public Engine::Object,
                                 public Nimbrel::GameFramework::IServiceStandard,
                                 public IAnalyticsListenerService {
public:
  using Parameters = Nimbrel::Analytics::AnalyticsManager::Parameters;

  void InitEssentials() override;
  void InitFinal() override;

  static void LogAnalyticsServiceEvent(const std::string& eventName, const Parameters& parameters,
                                       Nimbrel::Analytics::AnalyticsServices analyticsServices,
                                       bool addDefaultParameters);
  /// To the engine's analytics, to both, and to the mobile service without the default parameters.
  static void LogEvent(const std::string& eventName, const Parameters& parameters = {});
  static void LogDeltaAndFireBaseEvent(const std::string& eventName, const Parameters& parameters);
  static void LogFireBaseEvent(const std::string& eventName, const Parameters& parameters);

  static void AddDefaultParameters(Parameters& parameters);
  static int AnalyticsGetBoosterCount(const std::string& boosterId);
  static std::string GetAdTypeStr(Nimbrel::Ads::AdType type);
  static Engine::Task<bool> PollIOSTrackingContent() { co_return true; }

private:
  /// Sends each record of the bus to both services, as `describe` gives it.
  template <class Record, class Describe> void Report(const char* eventName, Describe describe);
  void RegisterGameplayListeners();
  void RegisterServerListeners();
  void RegisterTransactionListeners();
  void RegisterProgressionListeners();
  void RegisterEventsListeners();
  void RegisterMiscListeners();
  void OnPurchased(const Events::PlayFabItemIAPPurchasedEvent& purchase);
  void OnServerReady(const Events::ServerInitCompleteEvent& start);
  void OnPurchaseEvent(const Parameters& parameters, const Nimbrel::Store::PurchaseAcceptedEventArgs& purchase);

  ENGINE_TYPE(AnalyticsListenerService);
};

} // namespace Kivo4::Analytics
