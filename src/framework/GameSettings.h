#pragma once

#include "engine/base/Regex.h"
#include "engine/content/Asset.h"
#include "engine/content/AssetReference.h"
#include "engine/reflect/Record.h"
#include "framework/LogLevel.h"
#include "framework/services/ServiceType.h"

namespace Engine {
class GameObject;
}

namespace Nimbrel::GameFramework {

/// How the framework starts. Nothing changes it at run time.
class GameSettings : public Engine::Asset {
public:
  struct AddressableService {
    Engine::AssetReference ServicePrefabAddressable;
    GameFramework::ServiceType ServiceType;

    ENGINE_RECORD(ServicePrefabAddressable, ServiceType);
  };

  struct ExcludeAssembly {
    /// A module's whole name or, with `UseRegex`, a pattern found anywhere in it. Case is ignored.
    std::string Name;
    bool UseRegex = false;
    mutable std::optional<Engine::Regex> nameRegex;

    bool IsMatch(std::string_view assemblyName) const;

    ENGINE_RECORD(Name, UseRegex);
  };

  /// The templates of the services that are components, each carrying exactly its class.
  std::vector<Engine::Ref<Engine::GameObject>> ServicePrefabs;
  /// The same for templates that are loaded through content delivery.
  std::vector<AddressableService> ServiceAddressables;
  /// Modules whose classes are neither services nor contributors to the root machine.
  std::vector<ExcludeAssembly> ExcludeAssemblies;

  bool WaitForEngineSplashScreen = false;
  /// Writes "chrome-trace.json" to the data folder when start-up ends.
  bool OutputChromeTraceJsonDump = false;
  bool DrawDebugFSMData = false;
  bool FSMVerboseLogging = false;
  LogLevel FrameworkBootstrapperLogging = LogLevel::None;
  /// While the one for this build is on, loading-screen services' texts replace the services' ordinary ones.
  bool ShowFinalLoadingMessagesOnDev = false;
  bool ShowFinalLoadingMessagesOnProd = false;

  /// Nothing reads these three.
  int TargetFrameRate = 60;
  bool ShouldDownRes = false;
  int DownResModifier = 1;

private:
  ENGINE_TYPE(GameSettings);
};

} // namespace Nimbrel::GameFramework
