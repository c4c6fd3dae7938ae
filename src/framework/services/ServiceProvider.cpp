/*
 * Creates the application's services and brings them up in two phases, driven by
 * `InitServicesAsync`. Creation fills `services`; `StartEssentials` then adds each entry to
 * `registered`, which makes it findable, and `CompleteEssentials` sets the flag its dependants
 * wait for. Once every essential phase is complete the injected fields are filled, and only then
 * do the final phases start. `registered` and the pending lists point into `services`, so entries
 * must neither move nor be removed. The static methods all work on the one current provider, which
 * `Create` replaces.
 */
#include "framework/services/ServiceProvider.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Application.h"
#include "engine/scene/Template.h"
#include "engine/storage/Files.h"
#include "framework/GameSettings.h"
#include "framework/GlobalCoroutine.h"
#include "framework/services/IService.h"

#include <array>
#include <nlohmann/json.hpp>
#include <thread>

using namespace Engine;

namespace Nimbrel::GameFramework {

namespace {

AppStatic<std::shared_ptr<ServiceProvider>> current;

// Copies the template under the container and returns the copy's component of exactly
// `serviceType`. A component of a derived class does not match, and without a match this throws.
std::shared_ptr<Object> CopyService(const Type& serviceType, const Ref<GameObject>& original,
                                    const Ref<GameObject>& container) {
  const Ref<GameObject> copy = Instantiate(original, container);
  copy->SetName(Replace(copy->Name(), "(Clone)", ""));
  for (const std::shared_ptr<Component>& component : copy->ComponentsView())
    if (&component->GetType() == &serviceType)
      return component;
  throw InvalidOperationException(
      fmt::format("Service component {} was not found on template {}", serviceType.Name(), original->Name()));
}

template <class Attribute> bool Names(const Type& owner, const Type* service) {
  const auto* attribute = owner.Declaration<Attribute>();
  return attribute && std::ranges::find(attribute->Types, service) != attribute->Types.end();
}

/// Adds the services' ordinary texts to `lines`, unless one of them has a text that is shown alone.
std::string AppendServiceMessages(std::string& lines, bool showFinal, const std::vector<Ref<Object>>& services,
                                  std::string (IServiceLoadingMessage::*getMessage)() const) {
  // The first service with a text of its own ends the search: "!Please wait" returns "Please
  // wait". `lines` may by then hold texts of earlier services, so the caller must prefer a
  // non-empty result.
  for (const Ref<Object>& service : services) {
    if (const auto screen = service.As<ILoadingScreenService>(); screen && showFinal)
      return screen->LoadingScreenMessage();
    const auto speaker = service.As<IServiceLoadingMessage>();
    const std::string message = speaker ? (*speaker.*getMessage)() : "";
    if (message.starts_with('!'))
      return message.substr(1);
    if (!IsBlank(message))
      lines += message + "\n";
  }
  return {};
}

} // namespace

ServiceProvider::ServiceProvider(std::shared_ptr<const GameSettings> gameSettings, bool injectStaticDependencies)
    : gameSettings(gameSettings), serviceTypeSearcher(gameSettings),
      injectStaticDependencies(injectStaticDependencies) {
  // These relays capture nothing and so do not tie the shared events to this provider.
  essentialsLoadingServices.OnServiceTaskComplete +=
      [](Ref<Object> service, float seconds) { (*OnServiceInitEssentialsComplete)(service, seconds); };
  finalLoadingServices.OnServiceTaskComplete +=
      [](Ref<Object> service, float seconds) { (*OnServiceInitFinalComplete)(service, seconds); };
}

Ref<ServiceProvider> ServiceProvider::Create(std::shared_ptr<const GameSettings> gameSettings,
                                             bool injectStaticDependencies) {
  // Marking the old provider destroyed makes references to it read as none, which is how the
  // caches in `Service` notice that they must look up again.
  if (*current)
    (*current)->MarkDestroyed();
  current->reset(new ServiceProvider(std::move(gameSettings), injectStaticDependencies));
  return *current;
}

Ref<ServiceProvider> ServiceProvider::Create(const TypeList& initServiceTypes, bool includeTestServices,
                                             bool injectStaticDependencies,
                                             std::shared_ptr<const GameSettings> gameSettings) {
  const Ref<ServiceProvider> provider =
      Create(gameSettings ? std::move(gameSettings) : std::make_shared<GameSettings>(), injectStaticDependencies);
  provider->includeTestServices = includeTestServices;
  // The optional is set even for an empty list, so asking for no services stays distinct from
  // giving no list at all.
  TypeList& distinct = provider->initServiceTypes.emplace();
  for (const Type* type : initServiceTypes)
    if (std::ranges::find(distinct, type) == distinct.end())
      distinct.push_back(type);
  return provider;
}

Ref<ServiceProvider> ServiceProvider::Instance() {
  return *current;
}

Task<> ServiceProvider::InitServicesAsync() {
  const TypeList nonServices = serviceTypeSearcher.FindNonServiceTypes(includeTestServices);
  // With no owner, `InjectServices` touches static fields only.
  const auto injectStatics = [&](Pass pass) {
    if (injectStaticDependencies)
      for (const Type* type : nonServices)
        InjectServices(*type, nullptr, pass);
  };
  essentialsLoadingServices.Clear();
  finalLoadingServices.Clear();

  // Creation comes first in full, so that the dependency check in the essential phase can see
  // every service.
  co_await InstantiateAllServicesAsync(
      serviceTypeSearcher.CreateInitServiceData(includeTestServices, initServiceTypes));
  co_await InitServiceEssentials();
  injectStatics(Pass::Dependencies);

  // From here on `OnInitialised` calls back at once, so nothing needs to wait any more. Callbacks
  // still filed under a base or an interface are dropped uncalled.
  allServicesInitialised = true;
  serviceInitialisedCallbacks.clear();
  // This must precede `InitServiceFinals`, whose phases may already use the injected fields. A
  // required service that cannot be found throws here.
  for (const Entry& entry : services)
    InjectServices(*entry.record.ServiceType, entry.service.get(), Pass::Injection);
  injectStatics(Pass::Injection);

  co_await InitServiceFinals();
  if (gameSettings->OutputChromeTraceJsonDump)
    OutputChromeTraceJsonDump();
}

Task<> ServiceProvider::InstantiateAllServicesAsync(std::vector<InitServiceData> records) {
  const Ref<GameObject> container = GameObject::Create("Nimbrel.ServiceProvider");
  container->MakePersistent();
  // All loads are started before the first is awaited below, so they can overlap. The services are
  // still made one after another, in the order of the records.
  for (InitServiceData& record : records)
    record.LoadAddressable();
  for (const InitServiceData& record : records) {
    std::shared_ptr<Object> service = co_await InstantiateService(record, container);
    services.push_back({record, std::move(service)});
  }
}

Task<std::shared_ptr<Object>> ServiceProvider::InstantiateService(InitServiceData record, Ref<GameObject> container) {
  if (record.ServicePrefab)
    co_return CopyService(*record.ServiceType, record.ServicePrefab, container);
  if (!record.ServiceAddress)
    co_return record.ServiceType->Create();

  // `Settled` hands back the error instead of throwing it, so a failed load and an empty template
  // end in the same exception, with the error as its cause. The result is read only when there was
  // no error.
  const Error error = co_await record.AddressableLoadHandle.Settled();
  const std::shared_ptr<Template> loaded = error ? nullptr : record.AddressableLoadHandle.Result();
  if (!loaded || !loaded->Root())
    throw InvalidOperationException(fmt::format("Loading the template of service '{}' at {} gave nothing",
                                                record.ServiceType->FullName(), record.ServiceAddress.Key()),
                                    error);
  co_return CopyService(*record.ServiceType, loaded->Root(), container);
}

Task<> ServiceProvider::InitServiceEssentials() {
  // Holds the entries not started yet. One that has started leaves this list and, if its phase
  // returned a task, is followed in `essentialsLoadingServices`.
  std::vector<Entry*> pending;
  for (Entry& entry : services)
    pending.push_back(&entry);

  // Suppose B waits for A, comes before it in the list, and A's phase is synchronous. The first
  // pass holds B back and completes A, and the second starts B within the same frame.
  for (;;) {
    // Passes follow each other in one frame while they start or finish something, so that a dependant starts in the
    // frame its last dependency finished in; a pass that changes nothing waits for the next frame.
    for (bool changed = true; changed && (!pending.empty() || !essentialsLoadingServices.Empty());) {
      std::vector<Entry*> stillPending;
      for (Entry* entry : pending) {
        if (GetUninitialisedDependencies(*entry).empty())
          StartEssentials(*entry);
        else
          stillPending.push_back(entry);
      }
      // Nothing could start and nothing is running, so no later completion can release anyone and
      // waiting would never end. The loop condition guarantees that `pending` is not empty here.
      if (stillPending == pending && essentialsLoadingServices.Empty())
        ThrowCircularDependencyError(pending);
      changed = stillPending != pending;
      pending = std::move(stillPending);

      for (const Ref<Object>& service : essentialsLoadingServices.PopCompletedInitServices()) {
        changed = true;
        // The popped reference is matched to its entry by identity, since the collection knows
        // nothing of entries.
        for (Entry& entry : services)
          if (service == entry.service.get())
            CompleteEssentials(entry);
      }
      // A dependency that has quit the application leaves its dependants unstarted.
      changed = changed && !App().QuitRequested();
    }
    // After a quit request this loop is never left normally, so the injection and final phases do
    // not follow.
    if (pending.empty() && essentialsLoadingServices.Empty() && !App().QuitRequested())
      break;
    co_await NextFrame();
  }
}

// Returns what the entry still waits for; empty means it may start. One completed service that is
// an instance of the dependency satisfies it, so a dependency on an interface is met by the first
// implementation to complete, not by all of them.
TypeList ServiceProvider::GetUninitialisedDependencies(const Entry& entry) const {
  TypeList missing = entry.record.Dependencies;
  std::erase_if(missing, [this](const Type* dependency) {
    return std::ranges::any_of(services, [dependency](const Entry& other) {
      return other.essentialsComplete && dependency->IsInstance(*other.service);
    });
  });
  return missing;
}

void ServiceProvider::StartEssentials(Entry& entry) {
  const Type& type = *entry.record.ServiceType;
  // Two entries of the same class are refused, but a class and its subclass may both be
  // registered.
  if (std::ranges::any_of(registered, [&type](const Entry* other) { return other->record.ServiceType == &type; }))
    throw InvalidOperationException("Attempt to register same service type twice: " + type.FullName());
  // Registration comes before the phase, so the service can already be found from within its own
  // `InitEssentials`. The dependency fields are filled before it too, because that code may use
  // them.
  registered.push_back(&entry);
  InjectServices(type, entry.service.get(), Pass::Dependencies);

  if (gameSettings->FrameworkBootstrapperLogging == LogLevel::Verbose)
    Log::Info("ServiceProvider@ Initialising service: {}", type.Name());
  (*OnServiceInitEssentialsStart)(entry.service);
  // An invalid task means that the phase has already run to its end, or that the service has none.
  if (Task<> phase = StartPhase(*entry.service, Phase::Essentials); phase.IsValid()) {
    essentialsLoadingServices.AddService(entry.service, entry.record.Dependencies, std::move(phase));
  } else {
    // Here the flag is set and the waiting callbacks run before the event. For a phase with a task
    // the event comes first, raised by `PopCompletedInitServices`.
    CompleteEssentials(entry);
    (*OnServiceInitEssentialsComplete)(entry.service, 0);
  }
}

void ServiceProvider::CompleteEssentials(Entry& entry) {
  // Set before the callbacks run, so that they already see the service as complete.
  entry.essentialsComplete = true;
  // The list is taken out before it is walked: each callback runs once, and one that registers
  // another does not disturb the loop. Only callbacks filed under the service's very class are
  // found.
  for (const Action& callback : std::exchange(serviceInitialisedCallbacks[entry.record.ServiceType], {}))
    callback();
}

// Also reached when a dependency matches no created service at all. The message lists each stuck
// service with what it lacks, as in "A is waiting on B".
void ServiceProvider::ThrowCircularDependencyError(const std::vector<Entry*>& pending) {
  TypeList stuck;
  std::string waits;
  for (const Entry* entry : pending) {
    stuck.push_back(entry->record.ServiceType);
    waits += fmt::format("\n{} is waiting on {}", entry->record.ToString(),
                         JoinTypeNames(GetUninitialisedDependencies(*entry), "NONE"));
  }
  const std::string message =
      "ServiceProvider@ Circular dependency detected. Unable to initialise services: " + JoinTypeNames(stuck, "") +
      waits;
  Log::Error(message);
  loggedFailure = InvalidOperationException(message);
  loggedFailure.Throw();
}

Task<> ServiceProvider::InitServiceFinals() {
  // Every final phase is started before any is awaited, so they have no order among themselves to
  // rely on beyond the start order.
  for (const Entry& entry : services) {
    (*OnServiceInitFinalStart)(entry.service);
    if (Task<> phase = StartPhase(*entry.service, Phase::Final); phase.IsValid())
      finalLoadingServices.AddService(entry.service, std::nullopt, std::move(phase));
    else
      (*OnServiceInitFinalComplete)(entry.service, 0);
  }
  // If all final phases were synchronous this is skipped without losing a frame; otherwise at
  // least one frame passes, even when the tasks are already done.
  while (!finalLoadingServices.Empty()) {
    co_await NextFrame();
    finalLoadingServices.PopCompletedInitServices();
  }
}

// Starts one phase through the first contract the service implements, in the order tested below. A
// standard service finishes within the call, and like a service with no contract it yields an
// invalid task.
Task<> ServiceProvider::StartPhase(Object& service, Phase phase) {
  const auto call = [phase](auto& contract) {
    return phase == Phase::Essentials ? contract.InitEssentials() : contract.InitFinal();
  };
  // Catches only what is thrown while the phase is being started. An error that ends a returned
  // task surfaces later, from `PopCompletedInitServices`.
  try {
    if (auto* asynchronous = dynamic_cast<IServiceAsync*>(&service))
      return call(*asynchronous);
    if (auto* stepped = dynamic_cast<IServiceCoroutine*>(&service))
      return GlobalCoroutine::StartGlobalCoroutine(call(*stepped)).Completion();
    if (auto* standard = dynamic_cast<IServiceStandard*>(&service))
      call(*standard);
    return {};
  } catch (...) {
    Log::Error("ServiceProvider@ Error on {} of service {}: {}",
               phase == Phase::Essentials ? "InitEssentials" : "InitFinal", service.GetType().Name(),
               Error::Current().ToString());
    loggedFailure = Error::Current();
    throw;
  }
}

// Fills the fields of `type` that its declarations name. A null `owner` limits this to static
// fields; with an owner both kinds are filled.
void ServiceProvider::InjectServices(const Type& type, Object* owner, Pass pass) {
  for (const Field* field : type.Fields()) {
    const Type* wanted = field->ReferencedType();
    if (!wanted || (!owner && !field->IsStatic()))
      continue;
    // The pass decides which declaration makes a service required, and a missing one then throws.
    // Optional fields are handled in both passes: if the wanted service has not started by the
    // first, the field is left empty and the second tries again.
    const bool required =
        pass == Pass::Dependencies ? Names<DependsOnAttribute>(type, wanted) : Names<InjectAttribute>(type, wanted);
    if (required || Names<InjectOptionalAttribute>(type, wanted))
      field->PointAt(owner, (required ? Service::Get(*wanted) : Service::TryGet(*wanted)).Get());
  }
}

const ServiceProvider::Entry* ServiceProvider::FindRegistered(const Type& type) const {
  // Registration files no service under these, which all services or all of a kind share.
  static const std::array<const Type*, 4> unfiled{&TypeOf<Object>(), &TypeOf<IService>(), &TypeOf<IServiceAsync>(),
                                                  &TypeOf<IServiceCoroutine>()};
  if (std::ranges::find(unfiled, &type) != unfiled.end())
    return nullptr;
  // Searches backwards, so the service registered last wins when several match.
  const auto found = std::find_if(registered.rbegin(), registered.rend(),
                                  [&type](const Entry* entry) { return type.IsInstance(*entry->service); });
  return found == registered.rend() ? nullptr : *found;
}

void ServiceProvider::OnInitialised(const Type& type, Action callback) {
  // The second test serves a service that completed while others are still busy. Once all have
  // completed, the callback runs for any type, without a check that such a service exists.
  if (allServicesInitialised || ServiceFullyInitialised(type))
    callback();
  else
    serviceInitialisedCallbacks[&type].push_back(std::move(callback));
}

bool ServiceProvider::ServiceFullyInitialised(const Type& type) {
  const Entry* entry = Ready() ? Instance()->FindRegistered(type) : nullptr;
  return entry && entry->essentialsComplete;
}

std::string ServiceProvider::LoadingServicesMessage() {
  const Ref<ServiceProvider> self = Instance();
  if (!self)
    return {};
  const bool showFinal = Platform::IsDevelopmentBuild() ? self->gameSettings->ShowFinalLoadingMessagesOnDev
                                                        : self->gameSettings->ShowFinalLoadingMessagesOnProd;
  std::string lines;
  // Final phases are asked only if no running essential phase gave a text to be shown alone.
  std::string alone = AppendServiceMessages(lines, showFinal, self->essentialsLoadingServices.Services(),
                                            &IServiceLoadingMessage::EssentialsLoadingMessage);
  if (alone.empty())
    alone = AppendServiceMessages(lines, showFinal, self->finalLoadingServices.Services(),
                                  &IServiceLoadingMessage::FinalLoadingMessage);
  return alone.empty() && !showFinal ? lines : alone;
}

float ServiceProvider::PercentServicesLoaded() {
  // An empty list would otherwise divide by zero.
  if (!Ready() || Instance()->services.empty())
    return 0;
  const std::deque<Entry>& all = Instance()->services;
  // Counts essential phases only: 3 of 4 complete give 0.75, whatever the final phases do.
  return static_cast<float>(std::ranges::count(all, true, &Entry::essentialsComplete)) / static_cast<float>(all.size());
}

float ServiceProvider::PercentLoaded() {
  if (!Ready())
    return 0;
  float sum = 0;
  float count = 0;
  for (const Entry& entry : Instance()->services) {
    const auto* screen = dynamic_cast<const ILoadingScreenService*>(entry.service.get());
    if (!screen)
      continue;
    ++count;
    // A complete service counts in full, whatever it reports itself.
    if (entry.essentialsComplete)
      sum += 1;
    else if (Instance()->essentialsLoadingServices.ContainsService(entry.service))
      sum += screen->PercentComplete();
  }
  return count > 0 ? sum / count : 0;
}

void ServiceProvider::OutputChromeTraceJsonDump() {
  Json events = Json::array();
  // Both collections number their phases from 1, so their rows overlap and the suffix tells the
  // final phases apart.
  essentialsLoadingServices.TakeChromeTraceEvents(events, "");
  finalLoadingServices.TakeChromeTraceEvents(events, " - FINAL");
  const Json trace = {
      {"meta_user", "nimbrel"}, {"meta_cpu_count", std::thread::hardware_concurrency()}, {"traceEvents", events}};
  Files::Write(DataFolder() / "chrome-trace.json", JsonText(trace));
}

} // namespace Nimbrel::GameFramework
