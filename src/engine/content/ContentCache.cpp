/*
 * Works out which catalogued files the device lacks, downloads them and checks them by hash.
 * `Missing` walks from the wanted entries to everything they need, and `Download` runs one
 * transfer per path at a time. A file with the right sum is written to the cache folder, and its
 * catalogue entry is then pointed there, so that later loads read it from the cache.
 */
#include "engine/content/ContentCache.h"

#include "engine/base/Crypto.h"
#include "engine/base/Log.h"
#include "engine/content/Assets.h"
#include "engine/net/Http.h"
#include "engine/storage/Files.h"

namespace Engine {
namespace {

std::filesystem::path CacheFolder() {
  return DataFolder() / "content-cache";
}

std::filesystem::path CacheFile(const CatalogueEntry& entry) {
  return Files::Inside(CacheFolder(), entry.sha256);
}

bool IsIntact(const CatalogueEntry& entry, std::string_view bytes) {
  return ToHex(Sha256(bytes)) == entry.sha256;
}

// Takes a copy, because `Add` moves it into the very place in the catalogue that the caller's
// entry may come from.
void PointAtCache(CatalogueEntry entry) {
  entry.file = CacheFile(entry);
  Assets::GetCatalogue().Add(std::move(entry));
}

} // namespace

std::vector<const CatalogueEntry*> ContentCache::Missing(std::vector<const CatalogueEntry*> wanted) {
  const Catalogue& catalogue = Assets::GetCatalogue();
  std::set<const CatalogueEntry*> seen;
  std::set<std::string> bundles;
  std::vector<const CatalogueEntry*> missing;
  while (!wanted.empty()) {
    const CatalogueEntry* entry = wanted.back();
    wanted.pop_back();
    // Entries may need each other in a circle; visiting each once ends the walk.
    if (!seen.insert(entry).second)
      continue;
    // Followed even for an entry that is on the device, since something it needs may still be
    // missing.
    for (const std::string& key : entry->needs)
      std::ranges::copy(catalogue.WithKey(key), std::back_inserter(wanted));
    if (IsOnDevice(*entry))
      continue;
    missing.push_back(entry);
    if (bundles.insert(entry->bundle).second)
      std::ranges::copy_if(catalogue.Entries(), std::back_inserter(wanted),
                           [entry](const CatalogueEntry* other) { return other->bundle == entry->bundle; });
  }
  return missing;
}

std::shared_ptr<const FileTransfer> ContentCache::Download(const CatalogueEntry& entry, std::string url) {
  // The map holds weak pointers, so a path without a live transfer gives null here. One that has
  // ended, well or badly, is replaced, which lets a failed download be tried again.
  auto transfer = transfers[entry.path].lock();
  if (!transfer || transfer->completion.IsDone()) {
    transfers[entry.path] = transfer = std::make_shared<FileTransfer>(FileTransfer{.size = entry.size});
    transfer->completion = Fetch(entry, std::move(url), transfer);
  }
  return transfer;
}

void ContentCache::RemoveUnused() {
  std::set<std::string> used;
  for (const CatalogueEntry* entry : Assets::GetCatalogue().Entries())
    used.insert(entry->sha256);
  for (const std::filesystem::path& file : Files::List(CacheFolder()))
    if (std::error_code error; !used.contains(file.filename().string()) && !std::filesystem::remove(file, error))
      Log::Warning("Could not remove {} from the content cache: {}", file.filename().string(), error.message());
}

bool ContentCache::IsOnDevice(const CatalogueEntry& entry) {
  // Once an entry points at the cache, this test answers for it while the file exists, and the
  // file is not hashed again.
  if (entry.bytes || Files::Exists(entry.file))
    return true;
  const auto cached = Files::TryRead(CacheFile(entry));
  if (!cached || !IsIntact(entry, *cached))
    return false;
  PointAtCache(entry);
  return true;
}

Task<> ContentCache::Fetch(CatalogueEntry entry, std::string url, std::shared_ptr<FileTransfer> transfer) {
  HttpRequest request = HttpRequest::Get(url);
  request.onProgress = [transfer](std::int64_t received) { transfer->received = received; };
  const HttpResponse response = co_await Http::Send(std::move(request));

  // The game tells a lost connection from other failures by these words.
  const std::string failure = "Unable to load asset bundle from " + url;
  if (!response.Succeeded())
    throw IOException(failure, HttpException(response));
  // Checked before the write, so a damaged download gets no place in the cache.
  if (!IsIntact(entry, response.body))
    throw IOException(failure, FormatException("The download does not match its SHA-256 sum."));
  Files::Write(CacheFile(entry), response.body);
  PointAtCache(entry);
  transfer->received = transfer->size;
}

} // namespace Engine
