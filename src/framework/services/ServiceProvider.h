#pragma once

#include "framework/services/LoadingServicesCollection.h"
#include "framework/services/Service.h"
#include "framework/services/ServiceTypeSearcher.h"

#include <deque>
#include <map>

namespace Nimbrel::GameFramework {

/// The service container: creates one of every service, starts them in dependency order and owns them for the rest of
/// the application. Other code reaches them through `Service`.
class ServiceProvider : public Engine::Object {
public:
  /// Makes the current container, in place of any earlier one.
  static Engine::Ref<ServiceProvider> Create(std::shared_ptr<const GameSettings> gameSettings,
                                             bool injectStaticDependencies);
  /// The same with just these services. Components among them need `gameSettings` that list their templates.
  static Engine::Ref<ServiceProvider> Create(const TypeList& initServiceTypes, bool includeTestServices = true,
                                             bool injectStaticDependencies = false,
                                             std::shared_ptr<const GameSettings> gameSettings = {});

  static Engine::Ref<ServiceProvider> Instance();
  /// A container exists, though perhaps no service yet.
  static bool Ready() { return static_cast<bool>(Instance()); }

  /// The whole start-up. It ends with the first error, and what has started keeps running.
  Engine::Task<> InitServicesAsync();
  const TypeList& AllGameTypes() { return serviceTypeSearcher.AllGameTypes(); }
  /// Whether start-up has already written this failure to the log as an error line of its own.
  bool HasLogged(const Engine::Error& failure) const { return failure && failure == loggedFailure; }

  /// Whether that service has completed its essential phase.
  template <class T> static bool ServiceFullyInitialised() { return ServiceFullyInitialised(Engine::TypeOf<T>()); }
  static bool ServiceFullyInitialised(const Engine::Type& type);

  /// For the loading screen: the running phases' texts, each followed by a line break. Empty when there are none.
  static std::string LoadingServicesMessage();
  /// The share of all services that have completed their essential phase.
  static float PercentServicesLoaded();
  /// The mean progress of the loading-screen services.
  static float PercentLoaded();

  /// The seconds are 0 for a phase that is not asynchronous.
  static inline Engine::AppStatic<Engine::Event<Engine::Ref<Engine::Object>>> OnServiceInitEssentialsStart;
  static inline Engine::AppStatic<Engine::Event<Engine::Ref<Engine::Object>, float>> OnServiceInitEssentialsComplete;
  static inline Engine::AppStatic<Engine::Event<Engine::Ref<Engine::Object>>> OnServiceInitFinalStart;
  static inline Engine::AppStatic<Engine::Event<Engine::Ref<Engine::Object>, float>> OnServiceInitFinalComplete;

private:
  friend class Service;

  enum class Phase { Essentials, Final };
  enum class Pass { Dependencies, Injection };

  struct Entry {
    InitServiceData record;
    std::shared_ptr<Engine::Object> service;
    bool essentialsComplete = false;
  };

  ServiceProvider(std::shared_ptr<const GameSettings> gameSettings, bool injectStaticDependencies);

  Engine::Task<> InstantiateAllServicesAsync(std::vector<InitServiceData> records);
  static Engine::Task<std::shared_ptr<Engine::Object>> InstantiateService(InitServiceData record,
                                                                          Engine::Ref<Engine::GameObject> container);

  Engine::Task<> InitServiceEssentials();
  TypeList GetUninitialisedDependencies(const Entry& entry) const;
  void StartEssentials(Entry& entry);
  void CompleteEssentials(Entry& entry);
  [[noreturn]] void ThrowCircularDependencyError(const std::vector<Entry*>& pending);
  Engine::Task<> InitServiceFinals();
  /// No task for a phase that is over when this returns.
  Engine::Task<> StartPhase(Engine::Object& service, Phase phase);

  /// Fills the `Ref` fields that the class's declarations for this pass name; without an owner, the static ones.
  static void InjectServices(const Engine::Type& type, Engine::Object* owner, Pass pass);
  void OutputChromeTraceJsonDump();

  /// The last registered service that is a `type`; none for `Object` and the service interfaces it files nothing under.
  const Entry* FindRegistered(const Engine::Type& type) const;
  void OnInitialised(const Engine::Type& type, Engine::Action callback);

  std::shared_ptr<const GameSettings> gameSettings;
  ServiceTypeSearcher serviceTypeSearcher;
  std::optional<TypeList> initServiceTypes;
  bool includeTestServices = false;
  bool injectStaticDependencies;

  /// In the order of their making.
  std::deque<Entry> services;
  /// In the order that their essential phases started.
  std::vector<const Entry*> registered;
  LoadingServicesCollection essentialsLoadingServices;
  LoadingServicesCollection finalLoadingServices;
  std::map<const Engine::Type*, std::vector<Engine::Action>> serviceInitialisedCallbacks;
  bool allServicesInitialised = false;
  Engine::Error loggedFailure;
};

} // namespace Nimbrel::GameFramework
