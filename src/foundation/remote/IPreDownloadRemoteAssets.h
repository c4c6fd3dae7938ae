#pragma once

#include "engine/content/ContentLocation.h"
#include "engine/tasks/Task.h"

namespace Nimbrel::RemoteAssets {

/// A service whose content must be on the device before play.
class IPreDownloadRemoteAssets {
public:
  virtual ~IPreDownloadRemoteAssets() = default;

  virtual Engine::Task<std::vector<Engine::ContentLocation>> GetPreDownloadAssetAddresses() = 0;
};

} // namespace Nimbrel::RemoteAssets
