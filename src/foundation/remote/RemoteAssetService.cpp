/*
 * Downloads the content that other services need before play and keeps the figures for the loading
 * message. An attempt gathers locations from those services, asks for their download size, then
 * fetches them while a polling loop updates the progress. Exceptions and unsuccessful downloads
 * both come back as false, and InitEssentials repeats attempts until one succeeds.
 */
#include "foundation/remote/RemoteAssetService.h"

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/content/ContentDelivery.h"
#include "framework/services/Service.h"

using namespace Engine;

namespace Nimbrel::RemoteAssets {
namespace {

std::string BytesToString(std::int64_t bytes) {
  constexpr std::array byteSuffixes{"bytes", "kb", "mb", "gb"};
  auto value = static_cast<double>(bytes);
  std::size_t unit = 0;
  // The rounded quotient picks the unit, so it changes before a full 1024 is reached: 600 bytes
  // give 0.59, which rounds to 1, and print as 0.6 kb. 512 bytes give exactly 0.5, which rounds to
  // the even 0, and stay in bytes. Beyond gb there is no larger unit.
  for (; RoundHalfToEven(value / 1024) >= 1 && unit + 1 < byteSuffixes.size(); ++unit)
    value /= 1024;
  return FormatNumber(value, "N1") + " " + byteSuffixes[unit];
}

void Report(std::string_view text) {
  Log::Info("RemoteAssetService@ {}", text);
}

Task<std::vector<ContentLocation>> GatherLocations() {
  const auto services = GameFramework::Service::GetAll<IPreDownloadRemoteAssets>();
  std::vector<std::string> names;
  for (const auto& service : services)
    names.push_back(service.As<Object>()->GetType().Name());
  if (!names.empty())
    Report("Fetching pre-download asset locations from services: " + Join(names, ", "));

  // The requests are collected first and awaited together. A location offered by two services
  // stays in the combined list twice.
  std::vector<Task<std::vector<ContentLocation>>> requests;
  for (const auto& service : services)
    requests.push_back(service->GetPreDownloadAssetAddresses());
  Report("$ Start fetch all IPreDownloadRemoteAssets $");
  std::vector<ContentLocation> locations;
  for (const auto& list : co_await WhenAll(std::move(requests)))
    std::ranges::copy(list, std::back_inserter(locations));
  Report(fmt::format("$ Finished fetch all IPreDownloadRemoteAssets, found {} assets $", locations.size()));
  co_return locations;
}

} // namespace

Task<> RemoteAssetService::InitEssentials() {
  // A round has up to two attempts, the second without a pause. Only when both fail does the popup
  // appear, and it is awaited before the next round.
  while (!co_await DownloadRemoteAddressables()) {
    Report("Failed to download remote addressables, preforming auto-retry");
    if (co_await DownloadRemoteAddressables())
      break;
    Log::Error("RemoteAssetService@ Failed to download remote addressables");
    co_await ShowDownloadFailedPopup();
  }
  Report("$ Finished download addressables $");
  downloading = false;
  // Set here as well, because an attempt with nothing to download skips the polling loop, and the
  // loop's last sample may be below 1.
  percentComplete = 1;
}

std::string RemoteAssetService::EssentialsLoadingMessage() const {
  if (downloadSize == 0)
    return "Downloading Content...";
  return fmt::format("Downloading Content {} / {}", AmountDownloadedStr(), BytesToString(downloadSize));
}

std::string RemoteAssetService::DownloadRemainingStr() const {
  return BytesToString(downloadRemaining);
}
std::string RemoteAssetService::AmountDownloadedStr() const {
  return BytesToString(amountDownloaded);
}

Task<bool> RemoteAssetService::DownloadRemoteAddressables() {
  // Until the new size is known, a retry shows the general loading message again.
  downloadSize = 0;
  try {
    auto locations = co_await GatherLocations();
    // Having no locations counts as success. Awaiting inside the try lets the catch turn an
    // exception from Download into false as well.
    co_return locations.empty() || co_await Download(std::move(locations));
  } catch (...) {
    Log::Error("Error occurred when fetching remote addressables: {}", Error::Current().ToString());
    co_return false;
  }
}

Task<bool> RemoteAssetService::Download(std::vector<ContentLocation> locations) {
  Report("$ Start get addressable download size $");
  downloadSize = co_await ContentDelivery::DownloadSize(locations);
  Report("$ Finished get addressable download size $");
  downloadRemaining = downloadSize;
  Report("Download Size: " + BytesToString(downloadSize));
  if (downloadSize < 1)
    co_return true;

  Report("$ Start download addressables $");
  const ContentDownload download = ContentDelivery::Download(locations);
  downloading = true;
  while (!download.IsDone()) {
    percentComplete = download.Percent();
    amountDownloaded = download.DownloadedBytes();
    // Uses the download's own total, so both figures come from the same source.
    downloadRemaining = download.TotalBytes() - amountDownloaded;
    co_await RealDelay(0.03);
  }
  co_return download.Succeeded();
}

} // namespace Nimbrel::RemoteAssets
