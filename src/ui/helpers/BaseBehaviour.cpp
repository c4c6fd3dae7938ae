/*
 * Registers `BaseBehaviour` for reflection, with `Engine::Component` as its base.
 */
#include "ui/helpers/BaseBehaviour.h"

#include "engine/reflect/Register.h"

namespace Nimbrel {

ENGINE_REGISTER(BaseBehaviour, type) {
  type.Base<Engine::Component>();
}

} // namespace Nimbrel
