/*
 * Simulates a remote configuration service from a catalogue file and the application's options. A
 * successful fetch replaces the whole active map, which is empty until then. The options are read
 * afresh in each call, so a change of reachability or overrides takes effect at the next fetch
 * that the interval lets through.
 */
#include "sdk/remoteconfig/RemoteConfigClient.h"

#include "engine/content/Assets.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"
#include "engine/tasks/Wait.h"

namespace Sdk::RemoteConfig {

using namespace Engine;

namespace {

constexpr const char* PublishedKey = "title/RemoteConfig";

RemoteConfigOptions& Options() {
  return App().Settings().Options<RemoteConfigOptions>();
}

ConfigValues Published() {
  ConfigValues values;
  if (const CatalogueEntry* file = Assets::GetCatalogue().Find(PublishedKey, ".json"))
    for (const auto& [key, text] :
         FromJsonText<OrderedMap<std::string, std::string>>(Assets::ReadBytes(*file), {.source = PublishedKey}))
      values[key] = {text};
  // Written second, so an override replaces the file's value for the same key. Without the file
  // these are the only values.
  for (const auto& [key, text] : Options().overrides)
    values[key] = {text};
  return values;
}

} // namespace

ENGINE_REGISTER(RemoteConfigClient, type) {
  type.Base<System>();
}

RemoteConfigClient& RemoteConfigClient::DefaultInstance() {
  return App().Get<RemoteConfigClient>();
}

Task<ConfigInfo> RemoteConfigClient::EnsureInitializedAsync() {
  co_await NextFrame();
  if (Options().failingInitialisations > 0) {
    --Options().failingInitialisations;
    throw Exception("The remote configuration could not be initialised.");
  }
  co_return info;
}

Task<> RemoteConfigClient::SetConfigSettingsAsync(ConfigSettings value) {
  co_await NextFrame();
  settings = value;
}

Task<bool> RemoteConfigClient::FetchAndActivateAsync() {
  co_await NextFrame();
  // RealNow counts in seconds: with an interval of 60000 and a fetch at 10, a call at 45 gives
  // 35000 and leaves info and values as they are.
  if (fetchedAt &&
      (Time::RealNow() - *fetchedAt) * 1000 < static_cast<double>(settings.MinimumFetchIntervalInMilliseconds))
    co_return false;
  if (!Options().reachable) {
    info = {LastFetchStatus::Failure, FetchFailureReason::Error};
    co_return false;
  }
  info = {LastFetchStatus::Success};
  // Set on success only, so a failed fetch can be repeated at once.
  fetchedAt = Time::RealNow();
  const ConfigValues previous = std::exchange(active, Published());
  co_return previous != active;
}

} // namespace Sdk::RemoteConfig
