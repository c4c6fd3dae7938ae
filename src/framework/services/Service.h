#pragma once

#include "engine/base/AppStatic.h"
#include "engine/reflect/Type.h"
#include "engine/tasks/Task.h"

namespace Nimbrel::GameFramework {

/// How everybody reaches a service: `Service::Get<UIPanelService>()->Show(...)`. A service is found under its class,
/// its bases and its interfaces from the moment its essential phase starts; of several that share a base or an
/// interface, the last to start is found. `Engine::Object`, `IService`, `IServiceAsync` and `IServiceCoroutine` find
/// none.
class Service {
public:
  /// Throws when there is no container or no such service. After its first success it costs no look-up.
  template <class T> static Engine::Ref<T> Get() { return Resolve<T>(true); }
  template <class T> static Engine::Ref<T> TryGet() { return Resolve<T>(false); }
  static Engine::Ref<Engine::Object> Get(const Engine::Type& type) { return Find(type, true); }
  static Engine::Ref<Engine::Object> TryGet(const Engine::Type& type) { return Find(type, false); }

  /// Every created service that is a `T`, started or not, in the order of their making.
  template <class T> static std::vector<Engine::Ref<T>> GetAll() {
    std::vector<Engine::Ref<T>> all;
    for (const Engine::Ref<Engine::Object>& service : Created())
      if (Engine::Ref<T> match = service.As<T>())
        all.push_back(std::move(match));
    return all;
  }

  /// Calls back once the service has completed its essential phase. Before that moment `T` must be its very class:
  /// a callback that waits under an interface or a base is never called.
  template <class T> static void OnInitialised(Engine::Delegate<void(Engine::Ref<T>)> callback) {
    WhenInitialised(Engine::TypeOf<T>(), [callback] { callback(Get<T>()); });
  }
  template <class T> static Engine::Task<Engine::Ref<T>> OnInitialisedAsync() {
    const Engine::CompletionSource<Engine::Ref<T>> initialised;
    OnInitialised<T>([initialised](Engine::Ref<T> service) { initialised.SetResult(std::move(service)); });
    return initialised.GetTask();
  }

private:
  template <class T> struct ServiceCache {
    Engine::Ref<T> service;
    /// Reads as none once another container has replaced it.
    Engine::Ref<Engine::Object> container;
  };

  template <class T> static Engine::Ref<T> Resolve(bool required) {
    static Engine::AppStatic<ServiceCache<T>> cache;
    if (!cache->container || !cache->service)
      *cache = {Find(Engine::TypeOf<T>(), required).template As<T>(), Container()};
    return cache->service;
  }

  static Engine::Ref<Engine::Object> Container();
  static Engine::Ref<Engine::Object> Find(const Engine::Type& type, bool required);
  static std::vector<Engine::Ref<Engine::Object>> Created();
  static void WhenInitialised(const Engine::Type& type, Engine::Action callback);
};

} // namespace Nimbrel::GameFramework
