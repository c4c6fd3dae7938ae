#pragma once

#include "engine/base/Json.h"
#include "engine/tasks/Task.h"
#include "framework/services/ServiceAttributes.h"

namespace Nimbrel::GameFramework {

/// The running phases of one kind, essential or final, and the timings of those that have completed.
class LoadingServicesCollection {
public:
  /// Only an essential phase has `dependencies`.
  void AddService(Engine::Ref<Engine::Object> service, std::optional<TypeList> dependencies, Engine::Task<> task);
  /// Takes out those whose task has ended. Throws an `AggregateException` on meeting one that failed or was stopped.
  std::vector<Engine::Ref<Engine::Object>> PopCompletedInitServices();

  bool Empty() const { return loadingServices.empty(); }
  std::vector<Engine::Ref<Engine::Object>> Services() const;
  bool ContainsService(const Engine::Ref<Engine::Object>& service) const;
  void Clear() { loadingServices.clear(); }

  /// Moves the completed phases to the end of a list in the Trace Event Format.
  void TakeChromeTraceEvents(Engine::Json& events, std::string_view nameSuffix);

  /// With the phase's duration in seconds.
  Engine::Event<Engine::Ref<Engine::Object>, float> OnServiceTaskComplete;

private:
  struct RunningTaskServiceData {
    Engine::Ref<Engine::Object> service;
    std::string serviceName;
    std::optional<TypeList> dependencies;
    Engine::Task<> task;
    double startTime = 0;
    int addIndex = 0;
    std::int64_t milliseconds = 0;
  };

  std::vector<RunningTaskServiceData> loadingServices;
  std::vector<RunningTaskServiceData> completed;
  int addCounter = 0;
};

} // namespace Nimbrel::GameFramework
