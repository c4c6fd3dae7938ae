#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/System.h"
#include "engine/tasks/Task.h"
#include "sdk/remoteconfig/ConfigValue.h"

namespace Sdk::RemoteConfig {

using ConfigValues = Engine::OrderedMap<std::string, ConfigValue>;

/// Scripts the simulated service; one of the application's options.
struct RemoteConfigOptions {
  /// Served over the published values.
  Engine::OrderedMap<std::string, std::string> overrides;
  /// So many of the next initialisations fail.
  int failingInitialisations = 0;
  bool reachable = true;
};

ENGINE_DEFINE_ENUM(LastFetchStatus, Success, Failure, Pending);
ENGINE_DEFINE_ENUM(FetchFailureReason, Invalid, Throttled, Error);

struct ConfigInfo {
  RemoteConfig::LastFetchStatus LastFetchStatus = RemoteConfig::LastFetchStatus::Pending;
  FetchFailureReason LastFetchFailureReason = FetchFailureReason::Invalid;
};

/// A fetch is immediate here, so only the interval has an effect.
struct ConfigSettings {
  std::uint64_t FetchTimeoutInMilliseconds = 0;
  std::uint64_t MinimumFetchIntervalInMilliseconds = 0;
};

/// Remote configuration, simulated: it serves content/title/RemoteConfig.json. Each task ends on a later frame.
class RemoteConfigClient final : public Engine::System {
public:
  static RemoteConfigClient& DefaultInstance();

  Engine::Task<ConfigInfo> EnsureInitializedAsync();
  Engine::Task<> SetConfigSettingsAsync(ConfigSettings value);
  /// True when the active values changed. After false, the info tells a failure from no news.
  Engine::Task<bool> FetchAndActivateAsync();
  const ConfigValues& AllValues() const { return active; }

private:
  ConfigSettings settings;
  ConfigInfo info;
  ConfigValues active;
  std::optional<double> fetchedAt;

  ENGINE_TYPE(RemoteConfigClient);
};

} // namespace Sdk::RemoteConfig
