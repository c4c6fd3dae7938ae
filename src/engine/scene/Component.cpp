/*
 * Turns the owner's activity and the component's own flag into hook calls. `CreateIfDue` has to
 * run before `Refresh`, which enables only what is already created. `End` closes a component's
 * life for good by setting `ending`, which both of them and `StartRoutine` check. Hooks called
 * here go through `CallHook`, so one that throws does not stop its caller.
 */
#include "engine/scene/Component.h"

#include "engine/base/Log.h"
#include "engine/reflect/Register.h"
#include "engine/scene/ComponentLoop.h"
#include "engine/scene/Transform.h"

namespace Engine {

ENGINE_REGISTER(Component, type) {
  type.Base<Object>()
      .Property("enabled", &Component::Enabled, &Component::SetEnabled)
      .Method("SetEnabled", &Component::SetEnabled);
}

GameObject& Component::Owner() const {
  if (!attachedTo)
    ThrowMissingReference(GetType().Name(), !IsAlive());
  return *attachedTo;
}

void Component::SetEnabled(bool value) {
  if (std::exchange(enabled, value) != value)
    Refresh();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!attachedTo || !attachedTo->ActiveInHierarchy() || ending)
    return {};
  // Finished runs are dropped here, or the list would grow with each start until `StopAllRoutines`
  // empties it.
  std::erase_if(routines, [](const RoutineHandle& run) { return !run.IsRunning(); });
  return RoutineHandle::Start(std::move(routine), [this](RoutineHandle run) { routines.push_back(std::move(run)); });
}

void Component::StopAllRoutines() {
  // The member is emptied first, so a routine started while these stop goes into a fresh list and
  // leaves the loop undisturbed.
  for (const RoutineHandle& run : std::exchange(routines, {}))
    run.Stop();
}

void Component::DestroyComponent() {
  ComponentLoop::Instance().DestroyAtFrameEnd(*this);
}

void Component::ObserveTransform() {
  std::vector<Ref<Component>>& observers = GetTransform().observers;
  if (std::ranges::find(observers, Ref(this)) == observers.end())
    observers.emplace_back(this);
}

void Component::CallHook(FunctionRef<void()> hook) const {
  try {
    hook();
  } catch (...) {
    Log::Exception(Error::Current(), fmt::format("{} on {}", GetType().Name(), attachedTo ? attachedTo->Path() : "?"));
  }
}

void Component::CreateIfDue() {
  if (created || ending || !attachedTo || !attachedTo->ActiveInHierarchy())
    return;
  // Set before the hook, so an `OnCreate` that switches activity is not entered twice.
  created = true;
  CallHook([this] { OnCreate(); });
}

void Component::Refresh() {
  const bool active = attachedTo && attachedTo->ActiveInHierarchy() && !ending;
  if (!active && !routines.empty())
    StopAllRoutines();
  if (running == (active && created && enabled))
    return;
  running = !running;
  if (running)
    ComponentLoop::Instance().Enlist(*this);
  CallHook([this] { running ? OnEnable() : OnDisable(); });
}

void Component::End() {
  if (std::exchange(ending, true))
    return;
  // With `ending` set this can only disable, so `OnDisable` comes before `OnDestroy`.
  Refresh();
  if (created)
    CallHook([this] { OnDestroy(); });
}

} // namespace Engine
