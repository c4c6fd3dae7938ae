/*
 * Keeps a reference to the most recently created component of this type, set at creation so that
 * it does not depend on being enabled.
 */
#include "core/scene/MainGameCamera.h"

#include "engine/base/AppStatic.h"
#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(MainGameCamera, type) {
  type.Base<Component>();
}

namespace {
AppStatic<Ref<MainGameCamera>> instance;
}

Ref<MainGameCamera> MainGameCamera::Instance() {
  return *instance;
}

void MainGameCamera::OnCreate() {
  *instance = this;
}

} // namespace Kivo4
