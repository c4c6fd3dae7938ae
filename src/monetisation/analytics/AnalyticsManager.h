#pragma once

#include "foundation/singletons/MonoSingleton.h"
#include "monetisation/store/IIAPStore.h"
#include "sdk/analytics/PurchaseAnalytics.h"

namespace Nimbrel::Analytics {

/// The targets of one event, as flags. Only the engine's service and the mobile one are acted on.
enum AnalyticsServices {
  None = 0,
  EngineAnalytics = 1,
  DeltaDNA = 2,
  GameAnalytics = 4,
  Firebase = 8,
  Facebook = 16,
  All = 0x7FFFFFFF
};

/// The one way by which analytics events leave the game. It starts the services in order after a consent update, and
/// holds back what is sent before that.
class AnalyticsManager : public Singleton::MonoSingleton<AnalyticsManager> {
public:
  using Parameters = Sdk::Analytics::Parameters;
  using Purchase = Store::PurchaseAcceptedEventArgs;

  static constexpr char DEFAULT_ADVERTISING_ID[] = "00000000-0000-0000-0000-000000000000";

  /// All of these are true when every chosen service took the event or will.
  static bool SendAnalyticEvent(const std::string& name, const Parameters& parameters, AnalyticsServices systems);
  static bool SendAnalyticEvent(const std::string& name, AnalyticsServices systems) {
    return SendAnalyticEvent(name, {}, systems);
  }
  static bool SendAnalyticEvent(const std::string& name, const std::string& parameter, Engine::Json value,
                                AnalyticsServices systems);
  static bool SendAnalyticEventWithTotalGamePlayTime(const std::string& name, Parameters parameters = {});
  static bool TrySendEngineAnalyticsEvent(const std::string& name, const Parameters& parameters);
  static bool TrySendFirebaseAnalyticEvent(const std::string& name, const Parameters& parameters);
  /// Sends the oldest event that was held back. One with parameters goes on to the next.
  static void CheckPendingFirebaseEvents();

  static std::string ParametersToString(const Parameters& parameters);
  /// False when the name is empty or had to be changed to begin in lower case.
  static bool PerformAnalyticsEventNameErrorChecking(const std::string& name, std::string& corrected);

  static bool InitialisationComplete();
  /// Nothing on this platform grants it, so the device's advertising id is never used.
  static bool HasTrackingConsent() { return false; }
  static std::string AdvertisingID() { return DEFAULT_ADVERTISING_ID; }
  static std::string UserId() { return DEFAULT_ADVERTISING_ID; }
  static float TotalGamePlayTime();
  static float SessionLengthSinceLastSuspension();

  bool AutoInitialise() const override { return autoInitialise; }
  bool Initialise() override;
  void Shutdown() override;

  /// A later call starts the service afresh.
  static void InitialiseQonversion(bool forceDebugMode);
  static void SetQonversionUserProperty(Sdk::Analytics::UserPropertyKey key, const std::string& value);
  static void SetQonversionCustomUserProperty(const std::string& key, const std::string& value);
  static void SyncQonversionPurchases();
  static void OnIAPPurchased() { SyncQonversionPurchases(); }
  /// Call it in every frame in which the badge should sweep along the top of the screen.
  static void DrawDebugBadge();

  void OnPurchaseAcceptedCallback(Purchase purchase);
  static void SendEngineIAPAnalyticsEvent(const Purchase& purchase);
  static void SendFirebaseIAPAnalyticsEvent(const Purchase& purchase);

  /// The manager does not raise it yet.
  Engine::Event<const Parameters&, const Purchase&> OnSendPurchaseEvent;

private:
  void OnUpdate() override;
  void OnFocus(bool focused) override;
  void OnPause(bool paused) override;
  void OnQuit() override;

  Engine::Routine InitialiseSDKs();
  Engine::Task<> InitialiseFirebaseAnalytics();

  bool autoInitialise = true;
  bool checkAndFixFirebaseDependencies = true;

  ENGINE_TYPE(AnalyticsManager);
};

} // namespace Nimbrel::Analytics
