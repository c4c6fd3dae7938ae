/*
 * Filters the type registry down to the game's classes, picks the leaf services among them and
 * makes their records, with a template for each component. Exclusions by module and by test
 * declaration come before the leaf test, so a class that was filtered out cannot displace its
 * base. Precedence declarations are applied last, because they add to the records of other
 * classes, which must exist by then. One cached list of game types serves both searches and the
 * log.
 */
#include "framework/services/ServiceTypeSearcher.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/scene/Application.h"
#include "engine/scene/Component.h"
#include "framework/GameSettings.h"
#include "framework/services/IService.h"

using namespace Engine;

namespace Nimbrel::GameFramework {

namespace {

// Compared with the start of the module's name, so a game module called "EngineExtras" would be
// left out as well.
constexpr std::string_view PlatformModulePrefixes[] = {"Engine", "Sdk", "std", "boost"};

// Works on its own copy, so filtering the cached list leaves the cache whole; the order of what
// remains is unchanged.
TypeList Where(TypeList types, FunctionRef<bool(const Type&)> wanted) {
  std::erase_if(types, [wanted](const Type* type) { return !wanted(*type); });
  return types;
}

bool TakesPart(const Type& type, bool includeTestServices) {
  return includeTestServices || !type.Declaration<TestServiceAttribute>();
}

TypeList LeafServices(const TypeList& types, bool includeTestServices) {
  const TypeList candidates = Where(types, [=](const Type& type) {
    return !type.IsAbstract() && type.Is<IService>() && TakesPart(type, includeTestServices);
  });
  // With B derived from A and C from B, only C remains. If C is a test service and those are not
  // wanted, it is no candidate, and B remains instead.
  return Where(candidates, [&candidates](const Type& type) {
    return std::ranges::none_of(candidates, [&type](const Type* other) { return other != &type && other->Is(type); });
  });
}

OrderedMap<std::string, TypeList> ByModule(const TypeList& types) {
  OrderedMap<std::string, TypeList> modules;
  for (const Type* type : types)
    modules[type->Module()].push_back(type);
  return modules;
}

void LogModules(const TypeList& types) {
  auto modules = ByModule(types);
  std::ranges::stable_sort(modules, std::greater(), [](const auto& module) { return module.second.size(); });
  std::vector<std::string> lines;
  for (const auto& [name, members] : modules)
    lines.push_back(fmt::format("{}, total types: {}", name, members.size()));
  Log::Info("ServiceProvider@ Found {} non-excluded assemblies:\n{}", modules.size(), Join(lines, "\n"));
}

// `path` holds the classes from the root down to this one. A class that two branches share is
// therefore printed in full under both, and only one that is its own ancestor is marked. Stopping
// there ends the recursion: A needing B needing A gives A, then -B, then -A with the mark, each a
// tab deeper.
void AppendTree(std::string& text, const Type& type, TypeList& path) {
  text += "\n" + std::string(path.size(), '\t') + (path.empty() ? "" : "-") + type.Name();
  if (std::ranges::find(path, &type) != path.end()) {
    text += " # CIRCULAR DEPENDENCY";
    return;
  }
  path.push_back(&type);
  for (const Type* dependency : InitServiceData::GetServiceDependencies(type))
    AppendTree(text, *dependency, path);
  path.pop_back();
}

} // namespace

// The reference stays good as long as the searcher, since the cache is never refilled. A search
// that throws leaves it empty, and the next call searches again.
const TypeList& ServiceTypeSearcher::AllGameTypes() {
  if (!allGameTypesCache)
    allGameTypesCache = FindAllGameTypes();
  return *allGameTypesCache;
}

TypeList ServiceTypeSearcher::FindAllGameTypes() const {
  if (!gameSettings)
    throw InvalidOperationException("Game settings is null");
  TypeList types = Where(FindAllGameTypesEditor(), [this](const Type& type) {
    return std::ranges::none_of(gameSettings->ExcludeAssemblies,
                                [&type](const auto& exclusion) { return exclusion.IsMatch(type.Module()); });
  });
  if (gameSettings->FrameworkBootstrapperLogging == LogLevel::Verbose)
    LogModules(types);
  return types;
}

TypeList ServiceTypeSearcher::FindServiceTypes(bool includeTestServices) {
  return LeafServices(AllGameTypes(), includeTestServices);
}

// Unlike the service search, this keeps abstract classes and classes that others derive from.
TypeList ServiceTypeSearcher::FindNonServiceTypes(bool includeTestServices) {
  return Where(AllGameTypes(),
               [=](const Type& type) { return !type.Is<IService>() && TakesPart(type, includeTestServices); });
}

TypeList ServiceTypeSearcher::FindAllGameTypesEditor() {
  return Where(App().Types().Types(), [](const Type& type) {
    return std::ranges::none_of(PlatformModulePrefixes,
                                [&type](std::string_view prefix) { return type.Module().starts_with(prefix); });
  });
}

TypeList ServiceTypeSearcher::FindServiceTypesEditor(bool includeTestServices) {
  return LeafServices(FindAllGameTypesEditor(), includeTestServices);
}

std::vector<InitServiceData>
ServiceTypeSearcher::CreateInitServiceData(bool includeTestServices, const std::optional<TypeList>& initServiceTypes) {
  // A given list is taken as it stands: neither the exclusions, the test filter nor the leaf test
  // is applied to it.
  const TypeList types = initServiceTypes ? *initServiceTypes : FindServiceTypes(includeTestServices);
  std::vector<InitServiceData> records;
  for (const Type* type : types) {
    if (!type->Is<Component>())
      records.emplace_back(*type);
    else if (auto record = CreateComponentServiceData(*type))
      records.push_back(std::move(*record));
  }
  SetupServiceInitDataDependencies(records);
  if (gameSettings->FrameworkBootstrapperLogging == LogLevel::Verbose)
    LogServices(records, types);
  return records;
}

// A template in the settings wins over a content reference, and the first match in either list is
// used. The component must be of exactly this class; one of a derived class does not count.
std::optional<InitServiceData> ServiceTypeSearcher::CreateComponentServiceData(const Type& serviceType) const {
  const auto isTheService = [&serviceType](const auto& component) { return &component->GetType() == &serviceType; };
  for (const Ref<GameObject>& prefab : gameSettings->ServicePrefabs)
    if (prefab && std::ranges::any_of(prefab->ComponentsView(), isTheService))
      return InitServiceData(serviceType, prefab);
  // A blank or unknown name gives a null type here, which matches no service, so such an entry is
  // passed over.
  for (const GameSettings::AddressableService& entry : gameSettings->ServiceAddressables)
    if (entry.ServicePrefabAddressable && entry.ServiceType.Type() == &serviceType)
      return InitServiceData(serviceType, {}, entry.ServicePrefabAddressable);

  if (serviceType.Declaration<OptionalAttribute>(false))
    return std::nullopt;
  throw InvalidOperationException(serviceType.Name() +
                                  " is a component service, but the game settings give it neither a template in "
                                  "ServicePrefabs nor a content reference in ServiceAddressables");
}

// If A declares that it precedes B, B's record gains a dependency on A. Classes are matched
// exactly: naming a base class does not reach the subclass that has the record, and a name without
// a record has no effect.
void ServiceTypeSearcher::SetupServiceInitDataDependencies(std::vector<InitServiceData>& initServiceData) {
  for (const InitServiceData& earlier : initServiceData)
    if (const auto* precedes = earlier.ServiceType->Declaration<InitPrecedesAttribute>())
      for (InitServiceData& later : initServiceData)
        if (std::ranges::find(precedes->Types, later.ServiceType) != precedes->Types.end())
          later.AddDependencies({earlier.ServiceType});
}

std::string ServiceTypeSearcher::GetServiceDependenciesString(const TypeList& roots) {
  std::string text;
  TypeList path;
  for (const Type* root : roots)
    AppendTree(text, *root, path);
  return Trim(text);
}

void ServiceTypeSearcher::LogServices(const std::vector<InitServiceData>& records, const TypeList& roots) {
  // After a given list this can be the first use of `AllGameTypes`, which then searches and logs
  // the modules ahead of this message. The tree starts from the types, so it also shows optional
  // components that got no record.
  Log::Info("ServiceProvider@ Found {} service types (from {} found game types)\n{}", records.size(),
            AllGameTypes().size(), GetServiceDependenciesString(roots));

  TypeList types;
  for (const InitServiceData& record : records)
    types.push_back(record.ServiceType);
  const auto modules = ByModule(types);
  std::string text;
  for (const auto& [name, members] : modules) {
    text += fmt::format("{} ({})\n", name, members.size());
    for (const Type* member : members)
      text += "\t" + member->Name() + "\n";
    text += "\n";
  }
  Log::Info("ServiceProvider@ {} assemblies found with service types:\n{}", modules.size(), text);
}

} // namespace Nimbrel::GameFramework
