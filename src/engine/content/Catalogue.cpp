/*
 * Reads catalogue files into one sorted map and answers lookups by key, extension and label.
 * `AddFile` parses a file, checks each path and hands the finished entry to `Add`, which files it
 * under its key and the extension taken from its path. Lookups return pointers into the map, which
 * later calls to `Add` leave valid.
 */
#include "engine/content/Catalogue.h"

#include "engine/reflect/Record.h"
#include "engine/storage/Files.h"

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

bool StaysBelowItsRoot(std::string_view path) {
  if (path.find('\0') != std::string_view::npos)
    return false;
  // An empty part means a leading, trailing or doubled slash. Refusing it also keeps out absolute
  // paths such as "/a.json", which would replace the root when joined to it.
  for (const auto part : path | std::views::split('/'))
    if (const std::string_view name(part.begin(), part.end()); name.empty() || name == "..")
      return false;
  // Splitting an empty path yields no parts, so the loop alone would accept it.
  return !path.empty();
}

std::string_view FileName(std::string_view path) {
  return path.substr(path.rfind('/') + 1);
}

} // namespace

// Cut at the last dot: "ui/Door.open.json" has the name "Door.open" and the extension ".json".
// Without a dot the extension is empty.
std::string CatalogueEntry::Extension() const {
  return std::string(FileName(path).substr(Name().size()));
}

std::string CatalogueEntry::Name() const {
  const std::string_view name = FileName(path);
  return std::string(name.substr(0, name.rfind('.')));
}

void Catalogue::AddFile(const std::filesystem::path& file) {
  const Json json = ParseJson(Files::Read(file), file.native());
  const ReadOptions options{.source = file.native()};
  const JsonReader top(json, options);
  const std::filesystem::path root = file.parent_path() / top.RequiredMember("root").Text();

  const JsonReader listed = top.RequiredMember("entries");
  for (std::size_t i = 0; i < listed.Size(); ++i) {
    const JsonReader item = listed[i];
    CatalogueEntry entry{.key = item.RequiredMember("key").Text(), .path = item.RequiredMember("path").Text()};
    if (!StaysBelowItsRoot(entry.path))
      item.Fail("the path leaves the content folder");
    item.ForEachMember([&entry](const std::string& name, const JsonReader& value) {
      if (name == "labels")
        value.Read(entry.labels);
      else if (name == "needs")
        value.Read(entry.needs);
      else if (name == "bundle")
        value.Read(entry.bundle);
      else if (name == "size")
        value.Read(entry.size);
      else if (name == "sha256")
        value.Read(entry.sha256);
    });
    entry.file = root / entry.path;
    Add(std::move(entry));
  }
}

void Catalogue::Add(CatalogueEntry entry) {
  CatalogueEntry& place = entries[{entry.key, entry.Extension()}];
  place = std::move(entry);
}

const CatalogueEntry* Catalogue::Find(std::string_view key, std::string_view extension) const {
  const auto found = entries.find({std::string(key), std::string(extension)});
  return found != entries.end() ? &found->second : nullptr;
}

std::vector<const CatalogueEntry*> Catalogue::WithKey(std::string_view key) const {
  std::vector<const CatalogueEntry*> found;
  // Pairs sort by key before extension, so the entries of one key lie side by side and the walk
  // can stop at the first other key.
  for (auto at = entries.lower_bound({std::string(key), ""}); at != entries.end() && at->second.key == key; ++at)
    found.push_back(&at->second);
  return found;
}

std::vector<const CatalogueEntry*> Catalogue::WithLabel(std::string_view label) const {
  std::vector<const CatalogueEntry*> found = Entries();
  std::erase_if(found, [label](const CatalogueEntry* entry) { return std::ranges::count(entry->labels, label) == 0; });
  return found;
}

std::vector<const CatalogueEntry*> Catalogue::Entries() const {
  std::vector<const CatalogueEntry*> all;
  for (const auto& [name, entry] : entries)
    all.push_back(&entry);
  return all;
}

} // namespace Engine
