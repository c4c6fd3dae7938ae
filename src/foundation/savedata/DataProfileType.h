#pragma once

#include "engine/reflect/JsonReader.h"
#include "engine/reflect/Type.h"

namespace Nimbrel::SaveData {

/// Names a class of profiles. In content it is the class's name.
class DataProfileType {
public:
  DataProfileType(const Engine::Type* type = nullptr) { SetType(type); }

  /// "Full.Name, Module", or empty for none.
  static std::string MinifyTypeAssemblyName(const Engine::Type* type) { return type ? type->QualifiedName() : ""; }

  /// None for a name that no class bears.
  const Engine::Type* Type() const;
  /// Throws `ArgumentException` for a class that is no `DataProfile`.
  void SetType(const Engine::Type* value);
  operator const Engine::Type*() const { return Type(); }
  const std::string& TypeName() const { return typeName; }

  void ReadJson(const Engine::JsonReader& reader);
  void WriteJson(Engine::JsonWriter writer) const { writer.SetText(typeName); }

private:
  std::string typeName;
  mutable const Engine::Type* type = nullptr;
};

} // namespace Nimbrel::SaveData
