/*
 * Holds the analytics settings in one singleton, reached through Instance(). The switch
 * sendAnalyticsEvents and the bit mask enabledSystems together decide which services may receive
 * events, and CanSend joins the two for the questions about a single service. The fields are
 * public and can change at run time: QonversionService writes its key here before it starts.
 */
#pragma once

#include "engine/reflect/Record.h"
#include "foundation/singletons/ScriptableSingleton.h"

namespace Nimbrel::Analytics {

/// The names of the manager's own events. An empty one switches its event off for the mobile service.
struct AnalyticsEventNames {
  std::string appSessionSuspended = "appSessionSuspended";
  std::string appSessionClosed = "appSessionClosed";
  std::string iapPurchased = "iapPurchased";
  std::string adEvent = "adEvent";

  ENGINE_RECORD(appSessionSuspended, appSessionClosed, iapPurchased, adEvent);
};

struct AnalyticsParamsNames {
  std::string sessionLength = "sessionLength";
  std::string totalGamePlayTime = "totalGamePlayTime";
  std::string orderId = "orderId";
  std::string productId = "productId";
  std::string price = "price";
  std::string currencyCode = "currencyCode";
  std::string adEvent = "adEvent";
  std::string adType = "adType";
  std::string adPlacement = "adPlacement";

  ENGINE_RECORD(sessionLength, totalGamePlayTime, orderId, productId, price, currencyCode, adEvent, adType,
                adPlacement);
};

/// Never log these.
struct AnalyticsSDKKeys {
  std::string qonversionApiKey;

  ENGINE_RECORD(qonversionApiKey);
};

class AnalyticsOverrides : public Singleton::ScriptableSingleton<AnalyticsOverrides> {
public:
  // Each value is a bit of its own, so that several can be joined in enabledSystems. A new one
  // must take a free power of two, next 32.
  enum AnalyticsSystems { EngineAnalytics = 1, DeltaDNA = 2, GameAnalytics = 4, FirebaseAnalytics = 8, Facebook = 16 };

  // Looks at the main switch alone, so it can be true while enabledSystems is 0 and no single
  // service may send.
  bool CanSendAnalyticsEvents() const { return sendAnalyticsEvents; }
  bool CanSendEngineAnalyticsEvents() const { return CanSend(EngineAnalytics); }
  bool CanSendDDNAAnalyticsEvents() const { return CanSend(DeltaDNA); }
  bool CanSendGameAnalyticsEvents() const { return CanSend(GameAnalytics); }
  bool CanSendFirebaseAnalyticsEvents() const { return CanSend(FirebaseAnalytics); }
  bool CanSendFacebookAnalyticsEvents() const { return CanSend(Facebook); }
  bool IsDebugBuild() const;

  bool sendAnalyticsEvents = true;
  bool forceDebugBuild = false;
  // ~0 sets every bit, so a system added to the enum later starts out enabled.
  int enabledSystems = ~0;
  float diagnosticRefreshInterval = 60;
  AnalyticsEventNames analyticsEventNames;
  AnalyticsParamsNames analyticsParamsNames;
  AnalyticsSDKKeys analyticsSdkKeys;
  bool sendAppSessionEvents = true;
  bool logSuccessfulAnalyticsEvents = true;

private:
  // With enabledSystems at 5, GameAnalytics passes because 5 & 4 is 4, and DeltaDNA is stopped
  // because 5 & 2 is 0.
  bool CanSend(AnalyticsSystems system) const { return sendAnalyticsEvents && (enabledSystems & system) != 0; }

  ENGINE_TYPE(AnalyticsOverrides);
};

} // namespace Nimbrel::Analytics
