#pragma once

#include "engine/reflect/JsonReader.h"

namespace Nimbrel::GameFramework {

/// Names a service class in the game settings. All blank names are equal and name no class.
class ServiceType {
public:
  ServiceType() = default;
  explicit ServiceType(const Engine::Type& type);
  explicit ServiceType(std::string typeName);
  static const ServiceType None;

  /// Null when the name is blank or unknown.
  const Engine::Type* Type() const;
  /// The class's full name, "<None>" or "<Not Found> (name)".
  std::string ToString() const;
  std::size_t GetHashCode() const { return std::hash<std::string>{}(typeName); }
  bool operator==(const ServiceType&) const = default;

  void ReadJson(const Engine::JsonReader& reader);
  void WriteJson(Engine::JsonWriter writer) const { writer.SetText(typeName); }

private:
  std::string typeName;
};

} // namespace Nimbrel::GameFramework
