/*
 * Connects the static `Service` front to the current `ServiceProvider`. Look-ups search the
 * services registered so far, whereas `Created` lists all that were made, started or not.
 */
#include "framework/services/Service.h"

#include "framework/services/ServiceProvider.h"

using namespace Engine;

namespace Nimbrel::GameFramework {

namespace {
ServiceProvider& RequireProvider() {
  if (!ServiceProvider::Ready())
    throw InvalidOperationException("No service provider has yet been created");
  return *ServiceProvider::Instance();
}
} // namespace

Ref<Object> Service::Container() {
  return ServiceProvider::Instance();
}

Ref<Object> Service::Find(const Type& type, bool required) {
  // Only an optional look-up tolerates the lack of a provider; a required one goes on and throws
  // in `RequireProvider`.
  if (!required && !ServiceProvider::Ready())
    return {};
  // An entry is found even while its essential phase is still running.
  if (const auto* entry = RequireProvider().FindRegistered(type))
    return entry->service;
  if (required)
    throw InvalidOperationException("No initialised service found of type " + type.FullName());
  return {};
}

std::vector<Ref<Object>> Service::Created() {
  std::vector<Ref<Object>> created;
  for (const auto& entry : RequireProvider().services)
    created.emplace_back(entry.service);
  return created;
}

void Service::WhenInitialised(const Type& type, Action callback) {
  RequireProvider().OnInitialised(type, std::move(callback));
}

} // namespace Nimbrel::GameFramework
