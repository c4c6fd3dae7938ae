/*
 * Tracks running initialisation phases from `AddService` until `PopCompletedInitServices` finds
 * their tasks done. A finished phase moves from `loadingServices` to `completed`, where its timing
 * waits for `TakeChromeTraceEvents`. The owner has to poll, since nothing here reacts to a task by
 * itself.
 */
#include "framework/services/LoadingServicesCollection.h"

#include "engine/reflect/Type.h"
#include "engine/tasks/Time.h"
#include "framework/services/InitServiceData.h"

#include <cmath>
#include <nlohmann/json.hpp>

using namespace Engine;

namespace Nimbrel::GameFramework {

void LoadingServicesCollection::AddService(Ref<Object> service, std::optional<TypeList> dependencies, Task<> task) {
  loadingServices.push_back(
      {service, service->GetType().Name(), std::move(dependencies), std::move(task), Time::SinceStart(), ++addCounter});
}

// On a failure the phase in question stays in the list, while those popped before it in the same
// call are already removed and announced. A span of 0.0159999999 s counts as 16 ms, not 15.
std::vector<Ref<Object>> LoadingServicesCollection::PopCompletedInitServices() {
  std::vector<Ref<Object>> popped;
  for (std::size_t i = 0; i < loadingServices.size();) {
    // A copy, because the erase below would leave a reference pointing at the next phase.
    RunningTaskServiceData phase = loadingServices[i];
    if (!phase.task.IsDone()) {
      ++i;
      continue;
    }
    // A phase that was stopped has not brought its service up either.
    if (!phase.task.Succeeded())
      throw AggregateException({phase.task.GetError()}, phase.serviceName + " failed to initialise.");

    // The next phase slides into position `i`, so the index does not advance here.
    loadingServices.erase(loadingServices.begin() + static_cast<std::ptrdiff_t>(i));
    // The difference of two times since start falls a hair short of a whole frame, so it is rounded to the
    // microsecond before it is cut to whole milliseconds.
    phase.milliseconds = std::llround((Time::SinceStart() - phase.startTime) * 1e6) / 1000;
    popped.push_back(phase.service);
    completed.push_back(phase);
    OnServiceTaskComplete(phase.service, static_cast<float>(phase.milliseconds) / 1000);
  }
  return popped;
}

std::vector<Ref<Object>> LoadingServicesCollection::Services() const {
  std::vector<Ref<Object>> services;
  for (const RunningTaskServiceData& phase : loadingServices)
    services.push_back(phase.service);
  return services;
}

bool LoadingServicesCollection::ContainsService(const Ref<Object>& service) const {
  return std::ranges::any_of(loadingServices, [&service](const auto& phase) { return phase.service == service; });
}

void LoadingServicesCollection::TakeChromeTraceEvents(Json& events, std::string_view nameSuffix) {
  // The exchange empties `completed`, so a phase is written out once only.
  for (const RunningTaskServiceData& phase : std::exchange(completed, {})) {
    Json args = {{"ms", phase.milliseconds}};
    if (phase.dependencies)
      args["dependencies"] = JoinTypeNames(*phase.dependencies, "None");
    // Times are in microseconds: a phase begun at 1.5 s that took 250 ms gets `ts` 1500000 and
    // `dur` 250000. The add index as `tid` gives each phase of this collection its own row.
    events.push_back({{"pid", 1},
                      {"tid", phase.addIndex},
                      {"ts", static_cast<std::int64_t>(phase.startTime * 1e6)},
                      {"dur", phase.milliseconds * 1000},
                      {"ph", "X"},
                      {"name", fmt::format("{} ({}ms){}", phase.serviceName, phase.milliseconds, nameSuffix)},
                      {"args", args}});
  }
}

} // namespace Nimbrel::GameFramework
