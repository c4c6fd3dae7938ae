#pragma once

#include <string>

namespace Engine {

class JsonReader;
class JsonWriter;

/// A field that names content without loading it. In JSON it is the key, which must be in the catalogue.
class AssetReference {
public:
  AssetReference() = default;
  explicit AssetReference(std::string key) : key(std::move(key)) {}

  const std::string& Key() const { return key; }
  bool IsSet() const { return !key.empty(); }
  explicit operator bool() const { return IsSet(); }
  bool operator==(const AssetReference&) const = default;

  void ReadJson(const JsonReader& reader);
  void WriteJson(JsonWriter writer) const;

private:
  std::string key;
};

} // namespace Engine
