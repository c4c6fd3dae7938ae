/*
 * Sends analytics events to the engine's service and the mobile one, and feeds accepted purchases
 * to these two and to Qonversion. An event passes through SendAnalyticEvent, which splits it by
 * flags into one try-send method per service. What comes too early waits: on the engine side in a
 * handler of OnInitialised, on the mobile side in a queue in the shared state. Initialise starts a
 * routine that brings the services up in a fixed order and subscribes to the store at its end. The
 * frame, focus and quit callbacks keep the session's clocks and send the session events.
 */
#include "monetisation/analytics/AnalyticsManager.h"

#include "engine/base/AppStatic.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/canvas/Overlay.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Register.h"
#include "engine/tasks/Time.h"
#include "framework/fsm/State.h"
#include "monetisation/analytics/AnalyticsDebugMenu.h"
#include "monetisation/analytics/AnalyticsOverrides.h"
#include "monetisation/analytics/AndroidConsentTracker.h"
#include "monetisation/store/StoreManager.h"
#include "sdk/analytics/EngineAnalyticsService.h"
#include "sdk/analytics/MobileAnalytics.h"
#include "sdk/analytics/UserProperties.h"

using namespace Engine;
using namespace Sdk::Analytics;

namespace Nimbrel::Analytics {

namespace {

// What the static methods and the instance's callbacks share. The queue is first in, first out,
// and fills only while firebaseInitialised is false. The opening time is a double, as the clock it
// is compared with keeps growing: near 100000 seconds a float moves in steps of about 0.008.
struct SharedState {
  double timeOfSessionOpened = 0;
  float totalGamePlayTime = 0;
  bool initialisationComplete = false;
  bool firebaseInitialised = false;
  std::deque<std::pair<std::string, Parameters>> pendingFirebaseEvents;
  // Empty until InitialiseQonversion has found a key. Go through HasQonversion before using it.
  std::optional<PurchaseAnalytics> qonversion;
};

AppStatic<SharedState> state;

AnalyticsOverrides& Overrides() {
  return *AnalyticsOverrides::Instance();
}

// Stores the flag as text, replacing the earlier value of the same key, so a crash report shows
// the latest state only.
void SetCrashMetadata(const std::string& key, bool value) {
  EngineAnalyticsService::Instance().CrashMetadata[key] = value ? "TRUE" : "FALSE";
}

// Drops the event, rather than holding it back, while InitialiseSDKs is still running or when the
// overrides switch session events off.
void SendSessionEvent(const std::string& name) {
  if (state->initialisationComplete && Overrides().sendAppSessionEvents)
    AnalyticsManager::SendAnalyticEventWithTotalGamePlayTime(name);
}

// Strings are taken as they are and do not pass through JsonText. ForMobile and ParametersToString
// share this, so the log shows these values in the form the mobile service gets.
std::string AsText(const Json& value) {
  if (value.is_boolean())
    return std::string(FormatBool(value.get<bool>()));
  return value.is_string() ? value.get<std::string>() : JsonText(value);
}

/// The mobile service knows numbers and texts only.
Parameters ForMobile(const Parameters& parameters) {
  // A count of 3 stays the number 3, true becomes the text from FormatBool, and null becomes
  // "Param not found", so the key still arrives.
  Parameters converted;
  for (const auto& [key, value] : parameters)
    converted[key] = value.is_number() ? value : Json(value.is_null() ? "Param not found" : AsText(value));
  return converted;
}

// Keeps a failing service from breaking the game code that reported the event: an exception is
// logged and becomes false. Only exceptions derived from std::exception are caught.
template <class Send> bool Succeeds(Send send) {
  try {
    send();
    return true;
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
    return false;
  }
}

// Guards each use of the optional and logs which action was attempted without it.
bool HasQonversion(std::string_view attempt) {
  if (!state->qonversion)
    Log::Error("AnalyticsManager has not been initialised with Qonversion. Please initialise Qonversion before "
               "attempting to {}.",
               attempt);
  return state->qonversion.has_value();
}

} // namespace

ENGINE_REGISTER(AnalyticsManager, type) {
  type.Base<MonoSingleton<AnalyticsManager>>()
      .Field("autoInitialise", &AnalyticsManager::autoInitialise)
      .Field("checkAndFixFirebaseDependencies", &AnalyticsManager::checkAndFixFirebaseDependencies);
}

// Sending

bool AnalyticsManager::SendAnalyticEvent(const std::string& name, const Parameters& parameters,
                                         AnalyticsServices systems) {
  // The engine's result is stored first and joined last, so a failure there does not keep the
  // event from the mobile service. A service whose flag is not set counts as a success: with
  // DeltaDNA alone, 2, neither bit 1 nor bit 8 matches and the result is true without a send.
  const bool engine = !(systems & EngineAnalytics) || TrySendEngineAnalyticsEvent(name, parameters);
  return (!(systems & Firebase) || TrySendFirebaseAnalyticEvent(name, parameters)) && engine;
}

bool AnalyticsManager::SendAnalyticEvent(const std::string& name, const std::string& parameter, Json value,
                                         AnalyticsServices systems) {
  Parameters parameters;
  parameters[parameter] = std::move(value);
  return SendAnalyticEvent(name, parameters, systems);
}

// Takes the parameters by value because it adds to them. Entries already present under the two
// clock names are overwritten.
bool AnalyticsManager::SendAnalyticEventWithTotalGamePlayTime(const std::string& name, Parameters parameters) {
  parameters[Overrides().analyticsParamsNames.sessionLength] = SessionLengthSinceLastSuspension();
  parameters[Overrides().analyticsParamsNames.totalGamePlayTime] = TotalGamePlayTime();
  return SendAnalyticEvent(name, parameters, All);
}

bool AnalyticsManager::TrySendEngineAnalyticsEvent(const std::string& name, const Parameters& parameters) {
  if (!Overrides().CanSendEngineAnalyticsEvents())
    return true;
  auto& service = EngineAnalyticsService::Instance();
  // An early event becomes a one-time resend when the service reports that it is ready. The lambda
  // captures copies, since the caller's name and parameters may be gone by then. The resend runs
  // the whole method again, including the check of the overrides.
  if (service.GetState() != EngineAnalyticsService::State::Initialised) {
    service.OnInitialised += [=] { TrySendEngineAnalyticsEvent(name, parameters); };
    return true;
  }
  const bool sent = Succeeds([&] { service.RecordEvent(name, parameters); });
  if (Overrides().IsDebugBuild())
    Log::Info("The upload of [{}] to the engine's analytics {}", name, sent ? "succeeded" : "failed: InvalidData");
  return sent;
}

bool AnalyticsManager::TrySendFirebaseAnalyticEvent(const std::string& name, const Parameters& parameters) {
  // A service that is switched off and a blank name both count as handled, so the caller sees no
  // failure.
  if (!Overrides().CanSendFirebaseAnalyticsEvents() || Trim(name).empty())
    return true;
  if (!state->firebaseInitialised) {
    Log::Info("[AnalyticsManager] Queing up event {} Firebase while still initialing", name);
    // The queue keeps the original parameters. ForMobile converts them when the event is really
    // sent.
    state->pendingFirebaseEvents.emplace_back(name, parameters);
    return false;
  }
  if (Overrides().logSuccessfulAnalyticsEvents)
    Log::Info("[AnalyticsManager] Sending Firebase Events {}", name);
  if (!Succeeds([&] { MobileAnalytics::LogEvent(name, ForMobile(parameters)); }))
    return false;
  if (parameters.empty())
    return true;
  // Each delivered event with parameters pulls one waiting event along, which comes back through
  // this method and pulls the next. With three such events waiting, a single call empties the
  // queue, one level deeper for each. An event without parameters returns above and ends the
  // chain.
  CheckPendingFirebaseEvents();
  if (Overrides().IsDebugBuild() && Overrides().logSuccessfulAnalyticsEvents)
    Log::Info("AnalyticsManager@ Successfully uploaded analytics event [{}] to Firebase\n{}", name,
              ParametersToString(parameters));
  return true;
}

void AnalyticsManager::CheckPendingFirebaseEvents() {
  if (state->pendingFirebaseEvents.empty())
    return;
  // The event is moved out and removed before it is sent. The send may call this method again,
  // which would otherwise find the same event still at the front.
  const auto [name, parameters] = std::move(state->pendingFirebaseEvents.front());
  state->pendingFirebaseEvents.pop_front();
  Log::Info("[AnalyticsManager] Sending delayed message {}", name);
  TrySendFirebaseAnalyticEvent(name, parameters);
}

std::string AnalyticsManager::ParametersToString(const Parameters& parameters) {
  std::string text;
  for (const auto& [key, value] : parameters)
    text += fmt::format("{}: {}\n", key, AsText(value));
  return text.empty() ? "<No Parameters>" : text;
}

// The corrected name is filled in even when the result is false: "GoalEvent" gives "goalEvent" and
// false, "goalEvent" comes back unchanged with true. The empty name has to return before the first
// character is touched.
bool AnalyticsManager::PerformAnalyticsEventNameErrorChecking(const std::string& name, std::string& corrected) {
  corrected = name;
  if (name.empty()) {
    Log::Error("Trying to send an Analytic Event. But the Analytic Event Name was passed in as an empty string. Unable "
               "to proceed.");
    return false;
  }
  // std::tolower is undefined for negative values, which a plain char can hold, hence the cast to
  // unsigned char.
  corrected[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  if (corrected != name)
    Log::Error("The first letter of Analytic Event Name [{}] starts with an upper case letter. it must be sent with a "
               "lower case starting letter. I'm fixing this up for you automatically => [{}].",
               name, corrected);
  return corrected == name;
}

// Start and end

bool AnalyticsManager::InitialisationComplete() {
  return state->initialisationComplete;
}

// A repeated call returns before it can reset the clocks or start the routine a second time. The
// services may not be ready when this returns; InitialisationComplete tells when they are.
bool AnalyticsManager::Initialise() {
  if (Initialised())
    return true;
  SetCrashMetadata("application_paused", false);
  SetCrashMetadata("application_quitting", false);
  state->timeOfSessionOpened = state->totalGamePlayTime = 0;
  const bool first = MonoSingleton::Initialise();
  StartRoutine(InitialiseSDKs());
  return first;
}

// The order matters. The consent update comes before anything that depends on it, and user
// tracking is limited before the mobile service starts. A failed request for the advertising id is
// only logged and does not stop the start.
Routine AnalyticsManager::InitialiseSDKs() {
  Log::Info("Initialising Analytics SDKs");
  state->initialisationComplete = false;
  co_await AndroidConsentTracker::UpdateConsentManagementAsync();

  if (const std::string error = (co_await RequestAdvertisingId()).error; !error.empty()) {
    Log::Error("Failed to get Advertising ID with the following error. Analytics may suffer.");
    Log::Error(error);
  }
  Log::Info("Received Advertising ID: {}", AdvertisingID());
  AnalyticsDebugMenu::Values().AdvertisingID = AdvertisingID();
  EngineAnalyticsService::Instance().LimitUserTracking = !HasTrackingConsent();
  co_await InitialiseFirebaseAnalytics();

  // Subscribed after the mobile service's start, so a purchase reported from here is sent directly
  // instead of joining the queue.
  Store::StoreManager::Instance()->OnPurchaseAcceptedComplete += {this, &AnalyticsManager::OnPurchaseAcceptedCallback};
  state->initialisationComplete = true;
}

Task<> AnalyticsManager::InitialiseFirebaseAnalytics() {
  // With the dependency check switched off, the status stays Available and the set-up goes ahead
  // at once.
  DependencyStatus status = DependencyStatus::Available;
  if (checkAndFixFirebaseDependencies)
    status = co_await MobileAnalytics::CheckAndFixDependencies();
  if (status == DependencyStatus::Available) {
    Log::Info("[AnaltyticsManager] Creating default Firebase Instance");
    // Set before the queue is released, so the property is in place when the held-back events go
    // out.
    SetUserProperty("AnalyticsUserPropertyAllowAdPersonalizationSignals",
                    std::string(FormatBool(HasTrackingConsent())));
  } else
    Log::Warning("Could not resolve all Firebase dependencies: {}", EnumName(status));
  state->firebaseInitialised = true;
  // The flag must be set before this call. Otherwise the send would put the event back at the end
  // of the queue.
  CheckPendingFirebaseEvents();
}

// Removes the same pair of object and method that InitialiseSDKs added, so the store does not call
// a manager that has shut down. The store may already be gone, hence the check.
void AnalyticsManager::Shutdown() {
  MonoSingleton::Shutdown();
  if (Store::StoreManager::HasInstance())
    Store::StoreManager::Instance()->OnPurchaseAcceptedComplete -=
        {this, &AnalyticsManager::OnPurchaseAcceptedCallback};
}

// The session's clocks

float AnalyticsManager::TotalGamePlayTime() {
  return state->totalGamePlayTime;
}

// Subtracts in double and narrows only the result. Until the first OnFocus(true) it counts from
// the clock's zero.
float AnalyticsManager::SessionLengthSinceLastSuspension() {
  return static_cast<float>(Time::RealNow() - state->timeOfSessionOpened);
}

// Play time is the sum of the frame deltas and, unlike the session length, does not restart when
// focus returns.
void AnalyticsManager::OnUpdate() {
  state->totalGamePlayTime += Time::Delta();
  if (Overrides().IsDebugBuild())
    DrawDebugBadge();
}

// Gaining focus begins a new session length. Losing it leaves the opening time alone, so the
// suspended event still carries the length of the session that is ending.
void AnalyticsManager::OnFocus(bool focused) {
  SetCrashMetadata("application_focused", focused);
  if (focused)
    state->timeOfSessionOpened = Time::RealNow();
  else
    SendSessionEvent(Overrides().analyticsEventNames.appSessionSuspended);
}

void AnalyticsManager::OnPause(bool paused) {
  SetCrashMetadata("application_paused", paused);
}

void AnalyticsManager::OnQuit() {
  MonoSingleton::OnQuit();
  SetCrashMetadata("application_quitting", true);
  SendSessionEvent(Overrides().analyticsEventNames.appSessionClosed);
}

// Purchases

void AnalyticsManager::InitialiseQonversion(bool forceDebugMode) {
  const std::string& key = Overrides().analyticsSdkKeys.qonversionApiKey;
  if (key.empty()) {
    Log::Error("AnalyticsOverrides.qonversionApiKey has not been set. Please assign an API key if you intend to use "
               "Qonversion. Otherwise disable Qonverison in the AnalyticsManager.");
    return;
  }
  Log::Info("Initialising the purchase analytics");
  state->qonversion = PurchaseAnalytics{.sandbox = forceDebugMode || Overrides().IsDebugBuild()};
  AnalyticsDebugMenu::Values().QonversionDebug |= state->qonversion->sandbox;
  AnalyticsDebugMenu::Values().QonversionKey = key;
  if (HasTrackingConsent())
    state->qonversion->CollectAdvertisingId();
  state->qonversion->SetUserProperty(UserPropertyKey::CustomUserId, UserId());
}

void AnalyticsManager::SetQonversionUserProperty(UserPropertyKey key, const std::string& value) {
  SetQonversionCustomUserProperty(std::string(EnumName(key)), value);
}

void AnalyticsManager::SetQonversionCustomUserProperty(const std::string& key, const std::string& value) {
  // The value may be an id of the device or the player, which the log does not hold.
  if (HasQonversion(fmt::format("set user properties ({})", key)))
    state->qonversion->SetCustomUserProperty(key, value);
}

void AnalyticsManager::SyncQonversionPurchases() {
  if (!HasQonversion("sync purchases"))
    return;
  Log::Info("AnalyticsManager syncing Qonversion purchases");
  // A failed sync is logged and goes no further, so it cannot disturb the purchase callback that
  // leads here.
  Succeeds([] { state->qonversion->SyncPurchases(); });
}

void AnalyticsManager::DrawDebugBadge() {
  const Vec2 screen = Screen::Size();
  // The sine swings the left edge between -0.575 and 1.425 screen widths, so the badge leaves the
  // screen on both sides, once round in about 12.6 seconds. The 0.425 centres it at rest: on a
  // screen 1000 wide it starts at 425, is 150 wide and has its middle at 500.
  const float left = (static_cast<float>(std::sin(0.5 * Scenes::TimeSinceLoad())) + 0.425f) * screen.x;
  Overlay::DrawLabel({left, 0, 0.15f * screen.x, 0.025f * screen.y}, "Qonversion debug mode",
                     {.fontSize = 25, .alignment = Vec2(0.5f), .background = {1, 0, 0, 0.5f}});
}

// Sends the two reports before the Qonversion sync. The service calls catch their own exceptions,
// so one that fails does not hold up the next.
void AnalyticsManager::OnPurchaseAcceptedCallback(Purchase purchase) {
  SendEngineIAPAnalyticsEvent(purchase);
  SendFirebaseIAPAnalyticsEvent(purchase);
  OnIAPPurchased();
}

void AnalyticsManager::SendEngineIAPAnalyticsEvent(const Purchase& purchase) {
  // The receipt's own amount has lost its decimal point. Going by the text keeps 4.99 from widening to 4.9899997.
  const double price = ParseDouble(FormatNumber(purchase.product->GetOverridableMetaData().price));
  if (Overrides().CanSendEngineAnalyticsEvents())
    Succeeds([&] {
      EngineAnalyticsService::Instance().Transaction(purchase.receipt.productId, price,
                                                     purchase.receipt.priceCurrencyCode);
    });
}

// Sends the receipt's raw amount in micros, whereas the engine's transaction uses the price of the
// product's metadata. The two figures are on different scales and cannot be compared directly.
void AnalyticsManager::SendFirebaseIAPAnalyticsEvent(const Purchase& purchase) {
  const AnalyticsParamsNames& names = Overrides().analyticsParamsNames;
  const auto& receipt = purchase.receipt;
  TrySendFirebaseAnalyticEvent(Overrides().analyticsEventNames.iapPurchased,
                               {{names.orderId, receipt.orderId},
                                {names.productId, receipt.productId},
                                {names.price, receipt.priceAmountMicros},
                                {names.currencyCode, receipt.priceCurrencyCode}});
}

} // namespace Nimbrel::Analytics
