/*
 * Registers the marker as a component, with no fields or methods.
 */
#include "ui/panels/BackKeyButton.h"

#include "engine/reflect/Register.h"

namespace Nimbrel::UIPanels {

ENGINE_REGISTER(BackKeyButton, type) {
  type.Base<Engine::Component>();
}

} // namespace Nimbrel::UIPanels
