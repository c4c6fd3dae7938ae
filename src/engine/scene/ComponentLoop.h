#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/System.h"

namespace Engine {

/// Calls the components' per-frame hooks and carries out destruction at the frame's end. Only the core uses it.
class ComponentLoop final : public System {
public:
  static ComponentLoop& Instance();

  /// It is started, and listed for updates, before the next phase.
  void Enlist(Component& component);
  void RunStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void RunLateUpdates();

  static void AnnounceFocus(bool focused);
  static void AnnouncePause(bool paused);
  static void AnnounceQuit();

  /// A `GameObject` or a component.
  void DestroyAtFrameEnd(Object& object);
  void KeepUntilFrameEnd(std::shared_ptr<Object> object);
  void EndFrame();

private:
  struct Entry {
    Ref<Component> component;
    int order = 0;
    /// Its place among those enlisted with it, so that equals start in the order they were enlisted.
    std::size_t enlistedAt = 0;
  };

  void Run(std::vector<Entry>& entries, Component::Phase phase, void (Component::*hook)());
  static void List(std::vector<Entry>& entries, Component::Phase phase, const Entry& entry);
  static void Announce(FunctionRef<void(Component&)> hook);

  std::vector<Entry> enlisted;
  /// The room of the last batch started, which the next enlisted take, so that starting allocates nothing once warm.
  std::vector<Entry> startRoom;
  std::vector<Entry> fixedUpdates;
  std::vector<Entry> updates;
  std::vector<Entry> lateUpdates;
  std::vector<Ref<Object>> doomed;
  std::vector<std::shared_ptr<Object>> remains;

  ENGINE_TYPE(ComponentLoop);
};

int UpdateOrderOf(const Object& object);

} // namespace Engine
