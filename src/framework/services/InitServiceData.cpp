/*
 * Builds the record of one service from its type: the declared dependencies are copied in by the
 * constructor, more can be merged later, and a template load can be started ahead of its use.
 */
#include "framework/services/InitServiceData.h"

#include "engine/content/ContentDelivery.h"
#include "engine/scene/Template.h"

using namespace Engine;

namespace Nimbrel::GameFramework {

InitServiceData::InitServiceData(const Type& serviceType, Ref<GameObject> servicePrefab, AssetReference serviceAddress)
    : ServiceType(&serviceType), ServicePrefab(std::move(servicePrefab)), ServiceAddress(std::move(serviceAddress)) {
  AddDependencies(GetServiceDependencies(serviceType));
}

TypeList InitServiceData::GetServiceDependencies(const Type& serviceType) {
  // A type without the declaration yields an empty list, which lets its service start at once.
  const auto* dependsOn = serviceType.Declaration<DependsOnAttribute>();
  return dependsOn ? dependsOn->Types : TypeList();
}

// Keeps the order of first appearance: adding B, C to A, B gives A, B, C.
void InitServiceData::AddDependencies(const TypeList& types) {
  for (const Type* type : types)
    if (std::ranges::find(Dependencies, type) == Dependencies.end())
      Dependencies.push_back(type);
}

void InitServiceData::LoadAddressable() {
  // Without an address the handle stays default-constructed and must not be awaited.
  if (ServiceAddress)
    AddressableLoadHandle = ContentDelivery::Load<Template>(ServiceAddress);
}

const std::string& InitServiceData::ToString() const {
  return ServiceType->Name();
}

std::string JoinTypeNames(const TypeList& types, std::string_view none) {
  std::vector<std::string_view> names;
  for (const Type* type : types)
    names.push_back(type->Name());
  return names.empty() ? std::string(none) : fmt::to_string(fmt::join(names, ", "));
}

} // namespace Nimbrel::GameFramework
