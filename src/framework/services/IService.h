// What a class implements to be a service. It also derives from `Engine::Object`, or from `Engine::Component` if it is
// made from a template, and its registration calls `DeclareService`.
#pragma once

#include "engine/tasks/Routine.h"

#include <string>

namespace Nimbrel::GameFramework {

/// One instance for the life of the application. On its own it has no initialisation.
class IService {
public:
  virtual ~IService() = default;
};

/// `InitEssentials` starts once the service's dependencies have completed theirs. All `InitFinal`s start together once
/// every service has completed its essentials and the injected fields are filled.
class IServiceAsync : public virtual IService {
public:
  virtual Engine::Task<> InitEssentials() = 0;
  virtual Engine::Task<> InitFinal() { return Engine::CompletedTask(); }
};

/// The same two phases as routines on the global host.
class IServiceCoroutine : public virtual IService {
public:
  virtual Engine::Routine InitEssentials() = 0;
  virtual Engine::Routine InitFinal() { co_return; }
};

/// The same two phases, each complete when its call returns.
class IServiceStandard : public virtual IService {
public:
  virtual void InitEssentials() = 0;
  virtual void InitFinal() {}
};

/// What the loading screen says while a phase runs. A text that begins with "!" is shown alone.
class IServiceLoadingMessage {
public:
  virtual ~IServiceLoadingMessage() = default;

  virtual std::string EssentialsLoadingMessage() const = 0;
  virtual std::string FinalLoadingMessage() const { return {}; }
};

/// A service that reports its own text and progress while it initialises.
class ILoadingScreenService {
public:
  virtual ~ILoadingScreenService() = default;

  virtual std::string LoadingScreenMessage() const = 0;
  /// From 0 to 1.
  virtual float PercentComplete() const = 0;
};

} // namespace Nimbrel::GameFramework
