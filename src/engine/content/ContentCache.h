#pragma once

#include "engine/content/Catalogue.h"
#include "engine/content/ContentDownload.h"

namespace Engine {

/// Keeps downloaded files in the data folder, named by their SHA-256 sums, and points the catalogue at them.
class ContentCache : public std::enable_shared_from_this<ContentCache> {
public:
  /// Those of `wanted`, of their bundles and of all they need that are neither shipped nor cached.
  std::vector<const CatalogueEntry*> Missing(std::vector<const CatalogueEntry*> wanted);

  /// Joins the transfer of that file if there is one. What differs from the catalogue's sum is refused.
  std::shared_ptr<const FileTransfer> Download(const CatalogueEntry& entry, std::string url);

  /// Deletes the files that the catalogue no longer lists. One that cannot be deleted is left for the next time.
  static void RemoveUnused();

private:
  bool IsOnDevice(const CatalogueEntry& entry);
  Task<> Fetch(CatalogueEntry entry, std::string url, std::shared_ptr<FileTransfer> transfer);

  /// By path.
  std::map<std::string, std::weak_ptr<FileTransfer>> transfers;
};

} // namespace Engine
