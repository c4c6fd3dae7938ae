/*
 * Runs routines on one persistent component, found or made on demand, and keeps a registry of
 * those started under a key. A registered routine runs inside RunRegistered, which removes its
 * entry when it ends. Each run has a serial number, so a finishing run cannot remove the entry of
 * its successor. The host, the registry and the serial counter share one application-wide state.
 */
#include "foundation/async/CoroutineRunner.h"

#include "engine/base/AppStatic.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Scene.h"

using namespace Engine;

namespace Nimbrel::Async {
namespace {

struct Registration {
  /// Tells a run from the one that replaced it under its key.
  int serial;
  RoutineHandle handle;
};

struct RunnerState {
  Ref<Component> runner;
  std::map<CoroutineRunner::Key, Registration> registeredCoroutines;
  int lastSerial = 0;
  bool applicationHasQuit = false;
};

AppStatic<RunnerState> state;

} // namespace

// The host component. Its quit handler sets the flag that keeps Instance from making another host
// during shutdown.
class RunningMan final : public Component {
  void OnQuit() override { state->applicationHasQuit = true; }

  ENGINE_TYPE(RunningMan);
};

ENGINE_REGISTER(RunningMan, type) {
  type.Base<Component>();
}

namespace {

Ref<Component> Instance() {
  if (state->runner || state->applicationHasQuit)
    return state->runner;
  state->runner = Scenes::Find<RunningMan>();
  if (!state->runner) {
    // The old host is gone and its routines with it, so entries left here would stand for runs
    // that can no longer finish and remove themselves.
    state->registeredCoroutines.clear();
    const auto host = GameObject::Create("CoroutineRunner");
    host->MakePersistent();
    state->runner = host->AddComponent<RunningMan>();
  }
  return state->runner;
}

std::string KeyText(const CoroutineRunner::Key& key) {
  return std::visit([](const auto& held) { return fmt::format("{}", held); }, key);
}

// Null when the key is free or belongs to another run. If run 2 has replaced run 1, asking for
// serial 1 finds nothing.
Registration* Find(const CoroutineRunner::Key& key, int serial) {
  const auto found = state->registeredCoroutines.find(key);
  return found != state->registeredCoroutines.end() && found->second.serial == serial ? &found->second : nullptr;
}

// The key is a value because the caller's reference may no longer be valid when the routine ends.
Routine RunRegistered(CoroutineRunner::Key key, int serial, Routine routine) {
  co_await routine;
  if (Find(key, serial))
    state->registeredCoroutines.erase(key);
}

} // namespace

RoutineHandle CoroutineRunner::StartCoroutine(Routine routine) {
  return Instance()->StartRoutine(std::move(routine));
}

void CoroutineRunner::StopCoroutine(const RoutineHandle& routine) {
  routine.Stop();
}

bool CoroutineRunner::HasRegisteredCoroutine(const Key& key) {
  if (key == Key())
    throw ArgumentException("A registered routine needs a key.");
  return state->registeredCoroutines.contains(key);
}

RoutineHandle CoroutineRunner::StartRegisteredCoroutine(const Key& key, Routine routine, bool throwOnDuplicate) {
  if (HasRegisteredCoroutine(key) && throwOnDuplicate)
    throw OperationCancelledException(fmt::format(
        "Coroutine Runner attempted to start another coroutine for the registering object '{}'", KeyText(key)));
  StopRegisteredCoroutine(key);

  // Registered before its first step, in which it may already end, or be stopped or replaced.
  Component& host = *Instance();
  const int serial = ++state->lastSerial;
  state->registeredCoroutines[key] = {serial};
  const RoutineHandle handle = host.StartRoutine(RunRegistered(key, serial, std::move(routine)));
  // Looked up again because the first step may have changed the registry. If run 5 starts run 6
  // under the same key in that step, serial 5 is not found: run 5 is stopped here and run 6 keeps
  // the entry.
  if (Registration* registration = Find(key, serial))
    registration->handle = handle;
  else
    handle.Stop();
  return handle;
}

bool CoroutineRunner::StopRegisteredCoroutine(const Key& key) {
  if (!HasRegisteredCoroutine(key))
    return false;
  // Replacing a lost host empties the registry.
  Instance();
  // The entry leaves the map before its routine is stopped, so whatever the stop sets off finds
  // the key free.
  const auto entry = state->registeredCoroutines.extract(key);
  if (entry)
    entry.mapped().handle.Stop();
  // False also when the host had to be replaced above, as that emptied the registry.
  return !entry.empty();
}

} // namespace Nimbrel::Async
