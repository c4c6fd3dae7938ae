#pragma once

#include "engine/base/Delegate.h"
#include "foundation/developer/RemoteDeveloperStatusInfo.h"

namespace Nimbrel::DeveloperStatus {

class IDeveloperStatusDialogProvider {
public:
  virtual ~IDeveloperStatusDialogProvider() = default;

  /// Calls back, perhaps much later, with whether the user accepts.
  virtual void DisplayDialog(Engine::Delegate<void(bool)> onDialogCompleted) = 0;
};

/// An identifier that the platform does not have is empty.
class IDeviceIdentifiersProvider {
public:
  virtual ~IDeviceIdentifiersProvider() = default;

  virtual std::string DeviceUniqueIdentifier() const = 0;
  virtual std::string iOSAdvertisingIdentifier() const = 0;
  virtual std::string iOSVendorIdentifier() const = 0;
  virtual std::string AndroidAdvertisingIdentifier() const = 0;
};

namespace InternalIdSources {
enum : unsigned {
  DeviceUniqueIdentifier = 1,
  iOSAdvertisingIdentifier = 2,
  iOSVendorIdentifier = 4,
  AndroidAdvertisingId = 8,
  All = 15
};
}

struct DeveloperStatusProcessorSettings {
  /// Makes everybody eligible in the editor, where no identifiers are matched.
  bool OfferInEditor = false;
  unsigned InternalIdSources = InternalIdSources::All;
  /// Counted as this device's too.
  std::vector<std::string> AdditionalIds;
  bool AutoAcceptIfDialogUnavailable = true;
  std::shared_ptr<IDeveloperStatusDialogProvider> DialogProvider;
};

/// Decides at every start whether this is a developer's device. The match is made on the client, so it proves no right
/// to the back end.
class DeveloperStatusManager {
public:
  using Info = std::optional<RemoteDeveloperStatusInfo>;
  using Settings = std::optional<DeveloperStatusProcessorSettings>;

  static bool HasStatus();
  static Engine::Event<>& OnStatusActivated();

  /// Without a dialog provider the outcome is known when this returns.
  static void ProcessStatus(const Info& remoteDeveloperStatusInfo, const Settings& settings = {});
  static void ProcessStatus(const Info& remoteDeveloperStatusInfo, const Settings& settings, bool isEditor,
                            const IDeviceIdentifiersProvider* injectedIdentifiersProvider);
};

} // namespace Nimbrel::DeveloperStatus
