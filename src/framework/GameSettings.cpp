/*
 * Registers the start-up settings as an asset and decides whether a module's name matches an
 * exclusion entry. The compiled pattern is not registered, as it is derived from the name on
 * demand.
 */
#include "framework/GameSettings.h"

#include "engine/base/Strings.h"
#include "engine/reflect/Register.h"
#include "engine/scene/GameObject.h"

using namespace Engine;

namespace Nimbrel::GameFramework {

ENGINE_REGISTER(GameSettings, type) {
  type.Base<Asset>()
      .Field("ServicePrefabs", &GameSettings::ServicePrefabs)
      .Field("ServiceAddressables", &GameSettings::ServiceAddressables)
      .Field("ExcludeAssemblies", &GameSettings::ExcludeAssemblies)
      .Field("WaitForEngineSplashScreen", &GameSettings::WaitForEngineSplashScreen)
      .Field("OutputChromeTraceJsonDump", &GameSettings::OutputChromeTraceJsonDump)
      .Field("DrawDebugFSMData", &GameSettings::DrawDebugFSMData)
      .Field("FSMVerboseLogging", &GameSettings::FSMVerboseLogging)
      .Field("FrameworkBootstrapperLogging", &GameSettings::FrameworkBootstrapperLogging)
      .Field("ShowFinalLoadingMessagesOnDev", &GameSettings::ShowFinalLoadingMessagesOnDev)
      .Field("ShowFinalLoadingMessagesOnProd", &GameSettings::ShowFinalLoadingMessagesOnProd)
      .Field("TargetFrameRate", &GameSettings::TargetFrameRate)
      .Field("ShouldDownRes", &GameSettings::ShouldDownRes)
      .Field("DownResModifier", &GameSettings::DownResModifier);
}

// With the name "test", plain comparison accepts "Test" but not "GameTests"; as a pattern it
// accepts both.
bool GameSettings::ExcludeAssembly::IsMatch(std::string_view assemblyName) const {
  if (!UseRegex)
    return EqualsIgnoreCase(Name, assemblyName);
  // Compiled at the first match and kept, so a later change to Name would not reach it.
  if (!nameRegex)
    nameRegex.emplace(Name, Regex::Options{.ignoreCase = true});
  return nameRegex->IsMatch(assemblyName);
}

} // namespace Nimbrel::GameFramework
