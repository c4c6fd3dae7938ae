/*
 * Keeps a class of profiles by its name and finds the type in the registry when it is first asked
 * for.
 */
#include "foundation/savedata/DataProfileType.h"

#include "foundation/savedata/DataProfile.h"

namespace Nimbrel::SaveData {

const Engine::Type* DataProfileType::Type() const {
  // A name that is not found leaves the pointer null, so the search is repeated on the next call.
  if (!type && !typeName.empty())
    type = Engine::TypeRegistry::Global().Find(typeName);
  return type;
}

void DataProfileType::SetType(const Engine::Type* value) {
  if (value && !value->Is<DataProfile>())
    throw Engine::ArgumentException(value->Name() + " can't be assigned, doesn't inherit from DataProfile");
  type = value;
  typeName = MinifyTypeAssemblyName(value);
}

void DataProfileType::ReadJson(const Engine::JsonReader& reader) {
  reader.Read(typeName);
  // Without this reset, Type() would go on returning the class of the previous name.
  type = nullptr;
}

} // namespace Nimbrel::SaveData
