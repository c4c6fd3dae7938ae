/*
 * Runs the life cycle of a component that is registered once per class. `OnCreate` registers the
 * first one and destroys the object of a later one, and `Shutdown` empties the slot again. The
 * slot is reached through `ClassRegistration`, so the code is shared while each class has its own
 * slot.
 */
#include "foundation/singletons/MonoSingleton.h"

#include "engine/base/Log.h"
#include "engine/reflect/Register.h"
#include "foundation/objects/DisplayText.h"

using namespace Engine;

namespace Nimbrel::Singleton {

ENGINE_REGISTER(MonoSingletonBase, type) {
  type.Base<Component>().Field("preventDestroyOnLoad", &MonoSingletonBase::preventDestroyOnLoad);
}

bool MonoSingletonBase::Initialise() {
  if (initialised)
    return false;
  if (preventDestroyOnLoad)
    Owner().MakePersistent();
  initialised = true;
  return true;
}

void MonoSingletonBase::Shutdown() {
  if (!initialised)
    return;
  // The slot may hold another component, which must stay registered when this one shuts down.
  if (auto& instance = ClassRegistration().instance; instance.Get() == this)
    instance = nullptr;
  initialised = false;
}

void MonoSingletonBase::Adopt(const Ref<MonoSingletonBase>& found, const Type& type) {
  // `Initialise` returns false on a second call, which `Register` would take for a failure, so it
  // is requested only when still needed.
  if (found)
    found->Register(!found->initialised);
  else
    Log::Error("Found no instance of {} in scene", type.Name());
}

void MonoSingletonBase::Register(bool initialise) {
  if (initialise && !Initialise())
    Log::Error("Unable to initialise the singleton object [{}]", DisplayText(this));
  else
    ClassRegistration().instance = this;
}

void MonoSingletonBase::OnCreate() {
  // `Instance` may have adopted this component before its `OnCreate` ran. It is then registered
  // already, and neither branch applies.
  const MonoSingletonBase* registered = ClassRegistration().instance.Get();
  if (!registered) {
    Register(AutoInitialise());
  } else if (registered != this) {
    Log::Error("Duplicate instance of the singleton class [{}]. Destroying additional copy...", GetType().FullName());
    Owner().Destroy();
  }
}

void MonoSingletonBase::OnDestroy() {
  if (initialised)
    Shutdown();
}

void MonoSingletonBase::OnQuit() {
  ClassRegistration().applicationIsClosing = true;
}

} // namespace Nimbrel::Singleton
