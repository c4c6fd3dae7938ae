#pragma once

#include "engine/content/AssetReference.h"
#include "engine/tasks/Task.h"
#include "framework/services/ServiceAttributes.h"

namespace Engine {
class GameObject;
class Template;
} // namespace Engine

namespace Nimbrel::GameFramework {

/// One discovered service: how it is made, and what it waits for. With neither a template nor an address it is made
/// by its constructor.
struct InitServiceData {
  explicit InitServiceData(const Engine::Type& serviceType, Engine::Ref<Engine::GameObject> servicePrefab = {},
                           Engine::AssetReference serviceAddress = {});

  static TypeList GetServiceDependencies(const Engine::Type& serviceType);
  /// Appends those that are not there yet.
  void AddDependencies(const TypeList& types);
  /// Starts loading `ServiceAddress`, if it is set.
  void LoadAddressable();
  const std::string& ToString() const;

  const Engine::Type* ServiceType;
  Engine::Ref<Engine::GameObject> ServicePrefab;
  Engine::AssetReference ServiceAddress;
  TypeList Dependencies;
  Engine::Task<std::shared_ptr<Engine::Template>> AddressableLoadHandle;
};

/// "A, B", or `none` for an empty list.
std::string JoinTypeNames(const TypeList& types, std::string_view none);

} // namespace Nimbrel::GameFramework
