/*
 * Stores a service class as text and looks it up in the type registry on each request, so a name
 * that finds no class is still kept and written back.
 */
#include "framework/services/ServiceType.h"

#include "engine/base/Strings.h"
#include "engine/scene/Application.h"

using namespace Engine;

namespace Nimbrel::GameFramework {

const ServiceType ServiceType::None;

ServiceType::ServiceType(const Engine::Type& type) : typeName(type.QualifiedName()) {}

// A name of spaces alone is stored as empty, which makes it equal to `None`.
ServiceType::ServiceType(std::string typeName) : typeName(IsBlank(typeName) ? "" : std::move(typeName)) {}

const Type* ServiceType::Type() const {
  return typeName.empty() ? nullptr : App().Types().Find(typeName);
}

std::string ServiceType::ToString() const {
  if (typeName.empty())
    return "<None>";
  const Engine::Type* type = Type();
  return type ? type->FullName() : "<Not Found> (" + typeName + ")";
}

void ServiceType::ReadJson(const JsonReader& reader) {
  *this = reader.IsNull() ? None : ServiceType(reader.Text());
}

} // namespace Nimbrel::GameFramework
