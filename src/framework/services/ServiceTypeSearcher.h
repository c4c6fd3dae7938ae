#pragma once

#include "framework/services/InitServiceData.h"

namespace Nimbrel::GameFramework {

class GameSettings;

/// Turns the type registry and the game settings into the services to create. Every list is in the registry's order.
class ServiceTypeSearcher {
public:
  explicit ServiceTypeSearcher(std::shared_ptr<const GameSettings> gameSettings)
      : gameSettings(std::move(gameSettings)) {}

  /// `FindAllGameTypes`, done once.
  const TypeList& AllGameTypes();
  /// The classes of every module that is neither the platform's nor excluded by the settings.
  TypeList FindAllGameTypes() const;
  /// The concrete services that no other concrete service derives from.
  TypeList FindServiceTypes(bool includeTestServices);
  TypeList FindNonServiceTypes(bool includeTestServices);

  /// For tools: the same without the settings' exclusions.
  static TypeList FindAllGameTypesEditor();
  static TypeList FindServiceTypesEditor(bool includeTestServices);

  /// `initServiceTypes` replaces the search. Throws for a component without a template, unless it is optional.
  std::vector<InitServiceData> CreateInitServiceData(bool includeTestServices,
                                                     const std::optional<TypeList>& initServiceTypes);
  /// Turns each `InitPrecedesAttribute` into dependencies of the classes it names.
  static void SetupServiceInitDataDependencies(std::vector<InitServiceData>& initServiceData);

  /// A tree of what each root depends on, one class to a line.
  static std::string GetServiceDependenciesString(const TypeList& roots);

private:
  std::optional<InitServiceData> CreateComponentServiceData(const Engine::Type& serviceType) const;
  void LogServices(const std::vector<InitServiceData>& records, const TypeList& roots);

  std::shared_ptr<const GameSettings> gameSettings;
  std::optional<TypeList> allGameTypesCache;
};

} // namespace Nimbrel::GameFramework
