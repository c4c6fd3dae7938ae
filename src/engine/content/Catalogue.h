#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct CatalogueEntry {
  std::string key;
  /// Below the content root, with "/" between folders. Never absolute and never with "..".
  std::string path;
  std::vector<std::string> labels;
  std::string bundle;
  std::int64_t size = 0;
  std::string sha256;
  /// The keys that it names, which are downloaded with it.
  std::vector<std::string> needs;

  /// Where its bytes are on this machine: in memory, or else in a file.
  std::shared_ptr<const std::string> bytes;
  std::filesystem::path file;

  /// With its dot.
  std::string Extension() const;
  /// The file's name without folder and extension.
  std::string Name() const;
};

/// Every piece of content. The build writes it as
/// `{"root": "content", "entries": [{"key", "path", "labels", "bundle", "size", "sha256", "needs"}]}`, with the root
/// relative to the catalogue's own folder.
class Catalogue {
public:
  /// Throws for a malformed file and for a path that leaves the root.
  void AddFile(const std::filesystem::path& file);
  /// Replaces the entry of the same key and extension, in place: pointers to entries stay good.
  void Add(CatalogueEntry entry);

  const CatalogueEntry* Find(std::string_view key, std::string_view extension) const;
  /// These are sorted by key.
  std::vector<const CatalogueEntry*> WithKey(std::string_view key) const;
  std::vector<const CatalogueEntry*> WithLabel(std::string_view label) const;
  std::vector<const CatalogueEntry*> Entries() const;

private:
  std::map<std::pair<std::string, std::string>, CatalogueEntry> entries;
};

} // namespace Engine
