/*
 * Registers the component's two events by name, so that they can be reached through reflection.
 */
#include "minigames/behaviours/ObjectOnEnable.h"

#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(ObjectOnEnable, type) {
  type.Base<Component>().Field("onEnable", &ObjectOnEnable::onEnable).Field("onDisable", &ObjectOnEnable::onDisable);
}

} // namespace Kivo4
