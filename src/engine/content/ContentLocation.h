#pragma once

#include "engine/content/AssetReference.h"

#include <string>
#include <vector>

namespace Engine {

/// Where one piece of content comes from.
struct ContentLocation {
  std::string PrimaryKey;
  /// Its path below the content folder, or the address that it is downloaded from.
  std::string InternalId;
  /// "File" or "Download".
  std::string ProviderId;
  /// The internal ids of what must be downloaded with it.
  std::vector<std::string> Dependencies;

  bool HasDependencies() const { return !Dependencies.empty(); }
  bool operator==(const ContentLocation&) const = default;
};

/// Whatever names content: a key or label, a reference or a location.
struct ContentKey {
  ContentKey(std::string keyOrLabel) : text(std::move(keyOrLabel)) {}
  ContentKey(std::string_view keyOrLabel) : text(keyOrLabel) {}
  ContentKey(const char* keyOrLabel) : text(keyOrLabel) {}
  ContentKey(const AssetReference& reference) : text(reference.Key()) {}
  ContentKey(const ContentLocation& location) : text(location.PrimaryKey) {}

  std::string text;
};

/// Any number of them.
struct ContentKeys {
  template <std::convertible_to<ContentKey> Key> ContentKeys(const Key& key) : keys{ContentKey(key)} {}
  template <std::convertible_to<ContentKey> Key>
  ContentKeys(const std::vector<Key>& list) : keys(list.begin(), list.end()) {}

  std::vector<ContentKey> keys;
};

} // namespace Engine
