/*
 * Tells its group when its object was switched on by something other than SetActive.
 */
#include "core/scene/TogglerObject.h"

#include "core/scene/Toggler.h"
#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(TogglerObject, type) {
  type.Base<Component>().Method("SetActive", &TogglerObject::SetActive);
}

void TogglerObject::SetActive(bool active) {
  // Set before the object is switched, so that OnEnable finds it true and does not report back to
  // the group.
  justActivated = active;
  Owner().SetActive(active);
}

void TogglerObject::OnEnable() {
  if (!std::exchange(justActivated, true) && toggler)
    toggler->Activating(this);
}

} // namespace Kivo4
