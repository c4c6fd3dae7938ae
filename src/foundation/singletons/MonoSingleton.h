#pragma once

#include "engine/base/AppStatic.h"
#include "engine/scene/Scene.h"

namespace Nimbrel::Singleton {

/// The half of `MonoSingleton` that does not depend on the class.
class MonoSingletonBase : public Engine::Component {
public:
  bool Initialised() const { return initialised; }
  /// Whether being created initialises it.
  virtual bool AutoInitialise() const { return true; }
  /// False when it was initialised already.
  virtual bool Initialise();
  virtual void Shutdown();

protected:
  struct Registration {
    Engine::Ref<MonoSingletonBase> instance;
    bool applicationIsClosing = false;
  };

  /// Registers and initialises the component that a look-up found, or logs why not.
  static void Adopt(const Engine::Ref<MonoSingletonBase>& found, const Engine::Type& type);

  void SetInitialised(bool value) { initialised = value; }

  void OnCreate() override;
  void OnDestroy() override;
  void OnQuit() override;

  bool preventDestroyOnLoad = true;

private:
  virtual Registration& ClassRegistration() const = 0;
  void Register(bool initialise);

  bool initialised = false;

  ENGINE_TYPE(MonoSingletonBase);
};

/// A component `T` of which one is alive at a time; a second destroys its own object. Register `T` with
/// `type.Base<MonoSingleton<T>>()`.
template <class T> class MonoSingleton : public MonoSingletonBase {
public:
  /// Looks in the scenes when none is registered. None, with an error line, when there is no active one.
  static Engine::Ref<T> Instance() {
    if (!HasInstance())
      Adopt(Engine::Scenes::Find<T>(), Engine::TypeOf<T>());
    return registration->instance.template As<T>();
  }
  static bool HasInstance() { return static_cast<bool>(registration->instance); }
  static bool ApplicationIsClosing() { return registration->applicationIsClosing; }

private:
  Registration& ClassRegistration() const final { return *registration; }

  static inline Engine::AppStatic<Registration> registration;
};

} // namespace Nimbrel::Singleton
