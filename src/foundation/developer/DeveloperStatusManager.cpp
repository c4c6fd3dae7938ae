#include "foundation/developer/DeveloperStatusManager.h"

#include "engine/base/AppStatic.h"
#include "engine/platform/Platform.h"
#include "foundation/developer/DeveloperPropertiesHandler.h"
#include "foundation/developer/DeveloperStatusCore.h"

namespace Nimbrel::DeveloperStatus {
namespace {

using DeveloperStatusCore::Logger;

constexpr std::string_view CallerName = "DeveloperStatusManager";

struct Status {
  bool accepted = false;
  RemoteDeveloperStatusInfo eligibleBy;
  DeveloperPropertiesHandler propertiesHandler;
  Engine::Event<> onActivated;
};

Engine::AppStatic<Status> status;

/// This platform has no advertising or vendor identifiers.
class DeviceIdentifiersProvider final : public IDeviceIdentifiersProvider {
  std::string DeviceUniqueIdentifier() const override { return Engine::Platform::DeviceIdentifier(); }
  std::string iOSAdvertisingIdentifier() const override { return {}; }
  std::string iOSVendorIdentifier() const override { return {}; }
  std::string AndroidAdvertisingIdentifier() const override { return {}; }
};

void Log(std::string_view message) {
  Logger().Log(CallerName, message);
}

std::vector<std::string> GetUserIds(const DeveloperStatusProcessorSettings& settings,
                                    const IDeviceIdentifiersProvider& provider) {
  std::vector<std::string> ids;
  if (settings.InternalIdSources & InternalIdSources::DeviceUniqueIdentifier)
    ids.push_back(provider.DeviceUniqueIdentifier());
  std::ranges::copy(settings.AdditionalIds, std::back_inserter(ids));
  const auto addIfKnown = [&](unsigned source, std::string (IDeviceIdentifiersProvider::*read)() const) {
    if (std::string id = settings.InternalIdSources & source ? (provider.*read)() : ""; !id.empty())
      ids.push_back(std::move(id));
  };
  addIfKnown(InternalIdSources::iOSAdvertisingIdentifier, &IDeviceIdentifiersProvider::iOSAdvertisingIdentifier);
  addIfKnown(InternalIdSources::iOSVendorIdentifier, &IDeviceIdentifiersProvider::iOSVendorIdentifier);
  addIfKnown(InternalIdSources::AndroidAdvertisingId, &IDeviceIdentifiersProvider::AndroidAdvertisingIdentifier);
  return ids;
}

void OnResponseCompleted(bool result) {
  status->accepted = result;
  Log(fmt::format("The user has {} Developer Status.", result ? "accepted" : "declined"));
  if (!result)
    return;
  status->propertiesHandler.Setup(status->eligibleBy.Properties);
  Log("Invoking OnStatusActivated.");
  status->onActivated();
}

void OnUserEligible(const DeveloperStatusManager::Info& info, const DeveloperStatusProcessorSettings& settings) {
  status->eligibleBy = info.value_or(RemoteDeveloperStatusInfo());
  if (settings.DialogProvider) {
    Log("Invoking IDeveloperStatusDialogProvider.DisplayDialog.");
    settings.DialogProvider->DisplayDialog(&OnResponseCompleted);
    return;
  }
  Log(fmt::format("A IDeveloperStatusDialogProvider has not been set; Developer Status will {} as per the "
                  "DeveloperStatusProcessorSettings.",
                  settings.AutoAcceptIfDialogUnavailable ? "be automatically accepted" : "not be offered"));
  if (settings.AutoAcceptIfDialogUnavailable)
    OnResponseCompleted(true);
}

} // namespace

bool DeveloperStatusManager::HasStatus() {
  return status->accepted;
}

Engine::Event<>& DeveloperStatusManager::OnStatusActivated() {
  return status->onActivated;
}

void DeveloperStatusManager::ProcessStatus(const Info& info, const Settings& settings) {
  ProcessStatus(info, settings, Engine::Platform::IsEditor(), nullptr);
}

void DeveloperStatusManager::ProcessStatus(const Info& info, const Settings& givenSettings, bool isEditor,
                                           const IDeviceIdentifiersProvider* injectedIdentifiersProvider) {
  Log("Processing status.");
  if (HasStatus())
    return Log("Developer Status is already enabled.");
  if (!givenSettings)
    Log("A DeveloperStatusProcessorSettings has not been provided; Default settings will be used.");
  const auto settings = givenSettings.value_or(DeveloperStatusProcessorSettings());

  if (isEditor) {
    Log(fmt::format("Configuration set to {} in Editor.", settings.OfferInEditor ? "offer" : "not offer"));
    if (settings.OfferInEditor)
      OnUserEligible(info, settings);
    return;
  }
  if (!info)
    return Logger().LogWarning(CallerName, "The given RemoteDeveloperStatusInfo was null.");
  if (info->Identifiers.empty())
    return Logger().LogWarning("RemoteDeveloperStatusInfo",
                               "The given RemoteDeveloperStatusInfo's Identifiers was null or empty.");

  const DeviceIdentifiersProvider device;
  const auto ids = GetUserIds(settings, injectedIdentifiersProvider ? *injectedIdentifiersProvider : device);
  const auto match = std::ranges::find_first_of(info->Identifiers, ids);
  if (match == info->Identifiers.end())
    return Log("A matching Developer ID was not found.");
  Log("Matching Developer ID found.");
  OnUserEligible(info, settings);
}

} // namespace Nimbrel::DeveloperStatus
