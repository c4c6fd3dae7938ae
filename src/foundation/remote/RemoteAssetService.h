#pragma once

#include "foundation/remote/IPreDownloadRemoteAssets.h"
#include "framework/services/IService.h"

namespace Nimbrel::RemoteAssets {

/// Holds up start-up until the content of every `IPreDownloadRemoteAssets` service is on the device.
class RemoteAssetService : public Engine::Object,
                           public GameFramework::IServiceAsync,
                           public GameFramework::IServiceLoadingMessage,
                           public GameFramework::ILoadingScreenService {
public:
  /// Tries twice, shows the popup, and begins again, for as long as it takes.
  Engine::Task<> InitEssentials() override;

  std::string EssentialsLoadingMessage() const override;
  std::string LoadingScreenMessage() const override { return EssentialsLoadingMessage(); }
  float PercentComplete() const override { return percentComplete; }

  bool Downloading() const { return downloading; }
  /// In bytes.
  std::int64_t DownloadSize() const { return downloadSize; }
  std::int64_t DownloadRemaining() const { return downloadRemaining; }
  std::int64_t AmountDownloaded() const { return amountDownloaded; }
  std::string DownloadRemainingStr() const;
  std::string AmountDownloadedStr() const;

protected:
  /// The next try waits for it.
  virtual Engine::Task<> ShowDownloadFailedPopup() = 0;

private:
  Engine::Task<bool> DownloadRemoteAddressables();
  Engine::Task<bool> Download(std::vector<Engine::ContentLocation> locations);

  bool downloading = false;
  std::int64_t downloadSize = 0;
  std::int64_t downloadRemaining = 0;
  std::int64_t amountDownloaded = 0;
  float percentComplete = 0;
};

} // namespace Nimbrel::RemoteAssets
