#pragma once

#include "engine/scene/GameObject.h"
#include "engine/tasks/Routine.h"

namespace Engine {

/// One behaviour of a scene object. Its constructor must do nothing that shows: templates hold components that never
/// come to life. An exception from a hook is logged and the frame goes on.
class Component : public Object {
public:
  /// Throws once the component is destroyed.
  GameObject& Owner() const;
  Transform& GetTransform() const { return Owner().GetTransform(); }
  /// The owner's name.
  const std::string& Name() const { return Owner().Name(); }
  /// What follows the "#" in content, where an object has several of one class.
  const std::string& InstanceLabel() const { return instanceLabel; }

  bool Enabled() const { return enabled; }
  void SetEnabled(bool value);
  /// Between `OnEnable` and `OnDisable`.
  bool IsActiveAndEnabled() const { return running; }

  template <class T> Ref<T> GetComponent() const { return Owner().GetComponent<T>(); }
  template <class T> Ref<T> GetComponentInChildren(Search search = Search::Active) const {
    return Owner().GetComponentInChildren<T>(search);
  }
  template <class T> Ref<T> GetComponentInParent(Search search = Search::Active) const {
    return Owner().GetComponentInParent<T>(search);
  }

  /// Runs the first step at once. The routine ends for good when the owner is deactivated or the component destroyed;
  /// on an inactive owner nothing starts.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  /// Removes this component alone, at the frame's end.
  void DestroyComponent();

protected:
  /// Once, when the owner first becomes active, with all fields set. Everything activated together is created before
  /// any of it is enabled.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  /// Once, before its first update.
  virtual void OnStart() {}
  virtual void OnDisable() {}
  /// Only if it was created. Its references still hold.
  virtual void OnDestroy() {}
  /// Once, as the scene that holds it loads with its owner inactive, once that scene's active components have started:
  /// for what it may make ahead of its first enabling and which shows nothing, such as binding its clips, so that an
  /// object first shown in play makes none of it then. It comes before `OnCreate`, and changes nothing of when the
  /// others come.
  virtual void OnLoadedHidden() {}

  /// For created components on active objects.
  virtual void OnFocus(bool /*focused*/) {}
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnQuit() {}

  /// These come whether or not the component is active, for what must mirror the hierarchy. The first comes when it
  /// has been put on its owner, before any field is read.
  virtual void OnAttached() {}
  /// The owner or one of its ancestors has a new parent.
  virtual void OnParentChanged() {}
  /// A child came, went, moved among its siblings or was switched on or off.
  virtual void OnChildrenChanged() {}
  /// The owner's place in the world changed. Comes only after `ObserveTransform`.
  virtual void OnTransformChanged() {}
  void ObserveTransform();

private:
  friend class Cloner;
  friend class ComponentLoop;
  friend class GameObject;
  friend class TemplateReader;
  friend class Transform;

  enum Phase : unsigned char { Update = 1, LateUpdate = 2, FixedUpdate = 4 };

  // A component that does not override one of these is never called for it again, which is why they are private.
  virtual void OnUpdate() { unusedPhases |= Update; }
  virtual void OnLateUpdate() { unusedPhases |= LateUpdate; }
  virtual void OnFixedUpdate() { unusedPhases |= FixedUpdate; }

  /// Logs a failure with the component's class and place.
  void CallHook(FunctionRef<void()> hook) const;
  void CreateIfDue();
  /// Enables or disables it to match its flag and its owner.
  void Refresh();
  void End();

  GameObject* attachedTo = nullptr;
  std::string instanceLabel;
  std::vector<RoutineHandle> routines;
  bool enabled = true;
  bool created = false;
  bool started = false;
  bool running = false;
  bool ending = false;
  unsigned char unusedPhases = 0;
  unsigned char listedPhases = 0;

  ENGINE_TYPE(Component);
};

} // namespace Engine
