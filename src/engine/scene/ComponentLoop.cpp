/*
 * Drives running components through their per-frame hooks in update order, and carries out queued
 * destruction when the frame ends. `Enlist` puts a newly enabled component in a waiting batch.
 * `RunStarts`, with which each phase begins, moves the batch into the phase lists and gives
 * first-timers their `OnStart`; `Run` then calls one list and prunes it. Entries are checked again
 * right before use, because an earlier hook may have disabled or destroyed the component.
 */
#include "engine/scene/ComponentLoop.h"

#include "engine/base/KeptRoom.h"
#include "engine/base/Log.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"

namespace Engine {

ENGINE_REGISTER(ComponentLoop, type) {
  type.Base<System>();
}

int UpdateOrderOf(const Object& object) {
  const auto* declared = object.GetType().Declaration<UpdateOrder>();
  return declared ? declared->order : 0;
}

ComponentLoop& ComponentLoop::Instance() {
  return App().Get<ComponentLoop>();
}

void ComponentLoop::Enlist(Component& component) {
  enlisted.push_back({&component, UpdateOrderOf(component), enlisted.size()});
}

void ComponentLoop::RunStarts() {
  // An `OnStart` may enable more components. They land in the emptied `enlisted` and get their
  // turn in another round, before the phase goes on.
  while (!enlisted.empty()) {
    std::vector<Entry> batch = std::exchange(enlisted, TakeRoom(startRoom));
    // Equals stay in the order they were enlisted in, without the buffer of a stable sort.
    std::ranges::sort(batch, {}, [](const Entry& entry) { return std::pair(entry.order, entry.enlistedAt); });
    for (const Entry& entry : batch) {
      Component* component = entry.component.Get();
      if (!component || !component->running)
        continue;
      List(fixedUpdates, Component::FixedUpdate, entry);
      List(updates, Component::Update, entry);
      List(lateUpdates, Component::LateUpdate, entry);
      if (!std::exchange(component->started, true))
        component->CallHook([component] { component->OnStart(); });
    }
    GiveBackRoom(startRoom, batch);
  }
}

void ComponentLoop::List(std::vector<Entry>& entries, Component::Phase phase, const Entry& entry) {
  Component& component = *entry.component;
  // Keeps a component enlisted twice from being listed twice. If bits 1 and 4 are set, 5 & 2 is 0,
  // so it still joins the late updates, while 5 & 1 keeps it out of the updates.
  if ((component.listedPhases | component.unusedPhases) & phase)
    return;
  component.listedPhases |= phase;
  // Goes behind its equals: order 0 put into -1, 0, 0, 5 lands at index 3.
  entries.insert(std::ranges::upper_bound(entries, entry.order, {}, &Entry::order), entry);
}

void ComponentLoop::Run(std::vector<Entry>& entries, Component::Phase phase, void (Component::*hook)()) {
  RunStarts();
  // Only `RunStarts` adds entries, so this list stands still while its hooks run.
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (Component* component = entries[i].component.Get(); component && component->running)
      component->CallHook([component, hook] { (component->*hook)(); });

  // Pruning waits until the loop is done, so its indices hold. A base hook has set its bit in
  // `unusedPhases` by now, so a component without an override is called once and then dropped.
  std::erase_if(entries, [phase](const Entry& entry) {
    Component* component = entry.component.Get();
    if (component && component->running && !(component->unusedPhases & phase))
      return false;
    // With the bit cleared, a disabled component can be listed again when it is next enabled.
    if (component)
      component->listedPhases &= ~phase;
    return true;
  });
}

void ComponentLoop::RunFixedUpdates() {
  Run(fixedUpdates, Component::FixedUpdate, &Component::OnFixedUpdate);
}
void ComponentLoop::RunUpdates() {
  Run(updates, Component::Update, &Component::OnUpdate);
}
void ComponentLoop::RunLateUpdates() {
  Run(lateUpdates, Component::LateUpdate, &Component::OnLateUpdate);
}

void ComponentLoop::Announce(FunctionRef<void(Component&)> hook) {
  for (const Ref<Component>& component : Scenes::FindAll<Component>())
    if (component && component->created)
      component->CallHook([&] { hook(*component); });
}

void ComponentLoop::AnnounceFocus(bool focused) {
  Announce([focused](Component& component) { component.OnFocus(focused); });
}

void ComponentLoop::AnnouncePause(bool paused) {
  Announce([paused](Component& component) { component.OnPause(paused); });
}

void ComponentLoop::AnnounceQuit() {
  Announce([](Component& component) { component.OnQuit(); });
}

void ComponentLoop::DestroyAtFrameEnd(Object& object) {
  doomed.emplace_back(&object);
}
void ComponentLoop::KeepUntilFrameEnd(std::shared_ptr<Object> object) {
  remains.push_back(std::move(object));
}

void ComponentLoop::EndFrame() {
  // Destruction hooks may queue more objects, so this repeats until both lists are empty.
  while (!doomed.empty() || !remains.empty()) {
    for (const Ref<Object>& object : std::exchange(doomed, {})) {
      if (const auto whole = object.As<GameObject>())
        whole->DestroyNow();
      else if (const auto component = object.As<Component>())
        component->Owner().RemoveComponent(*component);
    }
    std::exchange(remains, {});
  }
}

} // namespace Engine
