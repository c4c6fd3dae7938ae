/*
 * Settles the number of the content build in force and makes the addresses that depend on it. The
 * remote root is a template with one placeholder for the application version and one for the
 * build. The version file lies above the build folders, so its address is made by cutting the
 * build part off, and it can be fetched before the build number is known.
 */
#include "core/content/RuntimeAddressableVariables.h"

#include "engine/base/AppStatic.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/content/ContentDelivery.h"
#include "engine/net/Http.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"
#include "engine/storage/Preferences.h"
#include "framework/CurrentBundleVersion.h"

using namespace Engine;

namespace Kivo4::Utilities {

namespace {

// AddressableUrl finds both placeholders in the remote root by their exact text, so a root written
// any other way keeps them unfilled.
constexpr std::string_view VersionVariable = "{Nimbrel.RemoteAssets.RuntimeAddressableVariables.Version}";
// The slash is part of the constant, so that cutting the folder out leaves no slash at the end.
constexpr std::string_view BuildFolder = "/{Kivo4.Utilities.RuntimeAddressableVariables.BuildVersionStr}";

// Empty until a number is set, which BuildVersion reads as the built-in default.
AppStatic<std::optional<int>> buildVersion;

} // namespace

ENGINE_REGISTER(RuntimeAddressableVariables, type) {
  type.Function("BuildVersionStr", &RuntimeAddressableVariables::BuildVersionStr, PathVariable{});
}

std::string RuntimeAddressableVariables::BaseAddressableUrl(std::string_view host) {
  return fmt::format("{}{}/kivo4-addressables-android-prod/{}{}", Contains(host, "://") ? "" : "https://",
                     Trim(host, "/"), VersionVariable, BuildFolder);
}

std::string RuntimeAddressableVariables::AddressableUrl() {
  const std::string& root = App().Settings().Options<ContentOptions>().remoteRoot;
  return Replace(Replace(root, BuildFolder, ""), VersionVariable, Nimbrel::CurrentBundleVersion::Version);
}

int RuntimeAddressableVariables::BuildVersion() {
  return buildVersion->value_or(DefaultBuildVersion);
}

void RuntimeAddressableVariables::SetBuildVersion(int value) {
  *buildVersion = value;
}

bool RuntimeAddressableVariables::IsDeveloper() {
  return Preferences::GetInt(IsDeveloperPreferencesKey) == 1;
}

void RuntimeAddressableVariables::SetIsDeveloper(bool value) {
  Preferences::SetInt(IsDeveloperPreferencesKey, value ? 1 : 0);
  Preferences::Save();
}

int RuntimeAddressableVariables::LastAddressablesVersion() {
  return Preferences::GetInt(LastAddressablesVersionPreferencesKey);
}

void RuntimeAddressableVariables::SetLastAddressablesVersion(int value) {
  Preferences::SetInt(LastAddressablesVersionPreferencesKey, value);
  Preferences::Save();
}

Task<> RuntimeAddressableVariables::InitRuntimeVariables() {
  // Without a content host there is nothing to ask, and neither the build number nor the stored
  // one is touched.
  if (AddressableUrl().empty())
    co_return;
  const bool useDev = Platform::IsDevelopmentBuild() || IsDeveloper();
  const int published = co_await FetchLatestAddressablesVersion(useDev, true);
  // The number in force is never lowered here. Starting from 332, a published 340 gives 340 and a
  // published 330 leaves 332. The stored number counts only when the fetch gave 0: a stored 336
  // then gives 336.
  SetBuildVersion(std::max(BuildVersion(), published > 0 ? published : LastAddressablesVersion()));
  SetLastAddressablesVersion(BuildVersion());
}

Task<int> RuntimeAddressableVariables::FetchLatestAddressablesVersion(bool useDev, bool fallbackOnFailure) {
  const Task<int> download =
      DownloadAddressableVersion(AddressableUrl() + "/" + (useDev ? DeveloperVersionFileName : VersionFileName));
  // Waiting for the task to settle hands over its error as a value, so that a missing file can be
  // told from other failures.
  const Error error = co_await download.Settled();
  if (!error)
    co_return download.Result();
  // Only a 404 leads to the other file. The second call passes false, so two missing files end in
  // 0 instead of calling each other forever.
  if (const auto* refusal = error.As<HttpException>(); refusal && refusal->Status() == 404 && fallbackOnFailure)
    co_return co_await FetchLatestAddressablesVersion(!useDev, false);
  Log::Error("Failed to fetch latest addressables version: {}", error.ToString());
  co_return 0;
}

Task<int> RuntimeAddressableVariables::DownloadAddressableVersion(std::string url) {
  co_return ParseInt(co_await Http::Fetch(HttpRequest::Get(std::move(url))));
}

void RuntimeAddressableVariables::ResetBuildVersionToDefault() {
  // Both numbers go back together, or the stored one would return at the next start whose fetch
  // fails.
  SetBuildVersion(DefaultBuildVersion);
  SetLastAddressablesVersion(DefaultBuildVersion);
}

} // namespace Kivo4::Utilities
