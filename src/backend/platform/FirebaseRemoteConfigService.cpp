/*
 * Fetches the remote configuration and copies it into one table that the static accessors share.
 * `Init` does the work both at start-up and whenever the server service announces a new fetch: it
 * sets the analytics properties of a new user, fetches, copies the values and reports the split
 * test. When nothing usable comes back, the table keeps what it held before.
 */
#include "backend/platform/FirebaseRemoteConfigService.h"

#include "backend/ServerService.h"
#include "backend/platform/FirebaseMessagingService.h"
#include "core/constants/RemoteConfigKeys.h"
#include "engine/base/AppStatic.h"
#include "engine/base/Log.h"
#include "framework/NbLog.h"
#include "framework/services/DeclareService.h"
#include "monetisation/analytics/IAnalyticsInitService.h"
#include "sdk/analytics/UserProperties.h"
#include "sdk/crashreporting/CrashReporter.h"
#include "sdk/remoteconfig/RemoteConfigClient.h"

namespace Kivo4 {

using namespace Engine;
using Sdk::Analytics::SetUserProperty;
using Sdk::CrashReporting::CrashReporter::LeaveBreadcrumb;
using Sdk::RemoteConfig::RemoteConfigClient;
namespace NbLog = Nimbrel::NbLog;

namespace {

constexpr const char* LogSource = "FirebaseRemoteConfigService";

// Shared by the whole application, not held by an instance, which is why it can be read and
// changed through static methods.
AppStatic<RemoteConfigTable> configDictionary;

/// Whether the client ends up holding values that can be used.
Task<bool> Fetch() {
  RemoteConfigClient& client = RemoteConfigClient::DefaultInstance();
  // The first failure is logged and answered with default settings and one more attempt. That
  // second attempt is awaited plainly, so its failure is thrown on to the caller of `Init`.
  if (const Error error = co_await client.EnsureInitializedAsync().Settled()) {
    Log::Exception(error);
    LeaveBreadcrumb("Retry init firebase");
    co_await client.SetConfigSettingsAsync({});
    co_await client.EnsureInitializedAsync();
  }

  LeaveBreadcrumb("Fetching firebase");
  // False does not have to mean failure: it is also the answer when the fetch brought nothing new
  // to activate. The code below therefore looks at the status of the last fetch, and values
  // already held still count as success.
  if (co_await client.FetchAndActivateAsync())
    co_return true;

  LeaveBreadcrumb("Fetching firebase failed");
  const auto info = co_await client.EnsureInitializedAsync();
  if (info.LastFetchStatus != Sdk::RemoteConfig::LastFetchStatus::Success) {
    NbLog::Error(fmt::format("Failed to fetch firebase remote config: {} - {}", EnumName(info.LastFetchStatus),
                             EnumName(info.LastFetchFailureReason)),
                 LogSource);
    co_return false;
  }
  if (client.AllValues().empty())
    NbLog::Log("Failed to fetch firebase remote config, no values retrieved", LogSource);
  co_return !client.AllValues().empty();
}

} // namespace

ENGINE_REGISTER(FirebaseRemoteConfigService, type) {
  // `Init` reads the user from `ServerService`, so that service has to be ready first.
  DeclareService(type).DependsOn<IAnalyticsInitService, FirebaseMessagingService, ServerService>();
}

const RemoteConfigTable& FirebaseRemoteConfigService::ConfigDictionary() {
  return *configDictionary;
}

void FirebaseRemoteConfigService::SetRemoteConfigValue(const std::string& key, RemoteConfigValue value) {
  (*configDictionary)[key] = std::move(value);
}

void FirebaseRemoteConfigService::LoadDebugDefaultConfigValues() {
  using namespace RemoteConfigKeys;
  // The values are texts, as `RemoteConfigValue` is built from text here, even for numbers and
  // switches.
  const OrderedMap<std::string, std::string> defaults{{TestFirebaseParam, "???"},
                                                      {HubLayoutVariant, "1"},
                                                      {StoreLayoutVariant, "1"},
                                                      {InterstitialAdsCooldownTimer, "60"},
                                                      {InterstitialAdsEnabled, "true"},
                                                      {InterstitialEORAdsEnabled, "true"},
                                                      {InterstitialPauseMenuAdsEnabled, "true"},
                                                      {InterstitialMinigameMinimum, "3"},
                                                      {RewardAdsFreeCoinWorldHubAmount, "100"}};
  // Empties the table first, so after this call it holds these defaults and nothing fetched
  // earlier.
  configDictionary->clear();
  for (const auto& [key, text] : defaults)
    SetRemoteConfigValue(key, RemoteConfigValue(text));
}

Task<> FirebaseRemoteConfigService::InitEssentials() {
  co_await Init();
  // Added only after the first `Init` has finished, so a new fetch announced in the meantime does
  // not start a second one alongside it.
  ServerService::AddOnReFetch({this, &FirebaseRemoteConfigService::OnReFetch});
}

Task<> FirebaseRemoteConfigService::OnReFetch() {
  NbLog::Log("Invoking OnReFetch delegate", LogSource);
  return Init();
}

Task<> FirebaseRemoteConfigService::Init() {
  LeaveBreadcrumb("Init firebase");
  // Done before the fetch, so the new user's properties are set by the time the configuration is
  // requested.
  if (ServerService::User()->IsNewUser())
    co_await SetInitialUserProperties();
  if (!co_await Fetch())
    co_return;

  // Writes over matching keys without clearing the table, so a key the client no longer lists
  // keeps its last value.
  for (const auto& [key, value] : RemoteConfigClient::DefaultInstance().AllValues())
    SetRemoteConfigValue(key, RemoteConfigValue(value));
  const auto splitTest = configDictionary->find(RemoteConfigKeys::SplitTestName);
  // Without a split test in the table the property is set to no value, so one from an earlier
  // fetch does not linger.
  SetUserProperty(RemoteConfigKeys::SplitTestName,
                  splitTest == configDictionary->end() ? std::nullopt : std::optional(splitTest->second.StringValue()));
}

Task<> FirebaseRemoteConfigService::SetInitialUserProperties() {
  NbLog::Log("Setting Firebase user properties", LogSource);
  const auto account = ServerService::User()->UserData();
  // The account's creation time in milliseconds, as text; both properties below get the same
  // value.
  const std::string firstOpen = std::to_string(account->Created().ToUnixMilliseconds());
  SetUserProperty("custom_first_open_a", firstOpen);
  SetUserProperty("custom_first_open_b", firstOpen);
  const std::int64_t hash = Nimbrel::Localisation::LocID(account->UserMasterId()).Hash();
  // Derived from the account id, not drawn at random, so the same hash gives the same number
  // again. The sign is dropped before the remainder is taken: a hash of -1234 gives 34.
  SetUserProperty("custom_random_number", std::to_string(std::abs(hash) % 100));
  // The caller awaits this method, so the fetch begins a quarter of a second after the properties
  // were set.
  co_await Delay(0.25);
}

} // namespace Kivo4
