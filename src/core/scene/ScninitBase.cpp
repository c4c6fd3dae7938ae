/*
 * Registers a component type that has neither fields nor methods of its own.
 */
#include "core/scene/ScninitBase.h"

#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(ScninitBase, type) {
  type.Base<Component>();
}

} // namespace Kivo4
