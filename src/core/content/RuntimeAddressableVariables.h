#pragma once

#include "engine/tasks/Task.h"

#include <string>

namespace Kivo4::Utilities {

/// Decides which content build is loaded: the built-in one, raised to the newest that the content host has published.
class RuntimeAddressableVariables {
public:
  static constexpr int DefaultBuildVersion = 332;
  static constexpr char VersionFileName[] = "latest.txt";
  static constexpr char DeveloperVersionFileName[] = "latest-dev.txt";
  static constexpr char IsDeveloperPreferencesKey[] = "_isDeveloper";
  static constexpr char LastAddressablesVersionPreferencesKey[] = "_lastAddressablesVersion";

  /// The `ContentOptions::remoteRoot` for a content host, which is reached by HTTPS unless it names its own scheme.
  static std::string BaseAddressableUrl(std::string_view host);
  /// The folder of all content builds for this version of the application. Empty without a content host.
  static std::string AddressableUrl();

  static int BuildVersion();
  static void SetBuildVersion(int value);
  static std::string BuildVersionStr() { return std::to_string(BuildVersion()); }

  /// These two are kept in the preferences.
  static bool IsDeveloper();
  static void SetIsDeveloper(bool value);
  static int LastAddressablesVersion();
  static void SetLastAddressablesVersion(int value);

  /// Settles `BuildVersion`. It never fails: without an answer the newest number seen so far stays in force.
  static Engine::Task<> InitRuntimeVariables();
  /// 0 after a failure, which is logged. `fallbackOnFailure` tries the other file when this one is not there.
  static Engine::Task<int> FetchLatestAddressablesVersion(bool useDev, bool fallbackOnFailure);
  static Engine::Task<int> DownloadAddressableVersion(std::string url);

  /// For developers' tools.
  static void ResetBuildVersionToDefault();
  static void FlagAsDeveloper() { SetIsDeveloper(true); }

private:
  ENGINE_TYPE(RuntimeAddressableVariables);
};

} // namespace Kivo4::Utilities
