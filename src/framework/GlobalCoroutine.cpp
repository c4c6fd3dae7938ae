/*
 * Forwards routines to one component on a persistent object, which the first start creates and
 * later starts reuse.
 */
#include "framework/GlobalCoroutine.h"

#include "engine/base/AppStatic.h"
#include "engine/reflect/Register.h"

using namespace Engine;

namespace Nimbrel::GameFramework {

ENGINE_REGISTER(GlobalCoroutine, type) {
  type.Base<Component>();
}

RoutineHandle GlobalCoroutine::StartGlobalCoroutine(Routine routine) {
  return Instance().StartRoutine(std::move(routine));
}

void GlobalCoroutine::StopGlobalCoroutine(const RoutineHandle& handle) {
  // Goes through the handle alone, so stopping never creates the host.
  handle.Stop();
}

GlobalCoroutine& GlobalCoroutine::Instance() {
  static AppStatic<Ref<GlobalCoroutine>> instance;
  // Holds on first use and again whenever the stored reference tests empty.
  if (!*instance) {
    const Ref<GameObject> host = GameObject::Create("Nimbrel.GlobalCoroutines");
    host->MakePersistent();
    *instance = host->AddComponent<GlobalCoroutine>();
  }
  return **instance;
}

} // namespace Nimbrel::GameFramework
