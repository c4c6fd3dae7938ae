/*
 * Switches a scene object by its own active state and a component by its enabled flag, and leaves
 * an empty target alone.
 */
#include "foundation/objects/ToggleTarget.h"

#include "engine/scene/Transform.h"
#include "foundation/objects/DisplayText.h"

using namespace Engine;

namespace Nimbrel::Objects {

bool ToggleTarget::IsTypeUsable(const Ref<Object>& object) {
  return object.As<GameObject>() || (object.As<Component>() && !object.As<Transform>());
}

bool ToggleTarget::Enabled() const {
  if (const auto object = target.As<GameObject>())
    return object->ActiveSelf();
  // The cast is not checked, as it relies on SetTarget storing nothing but scene objects and
  // components other than transforms.
  return target && target.As<Component>()->Enabled();
}

void ToggleTarget::SetEnabled(bool value) const {
  if (const auto object = target.As<GameObject>())
    object->SetActive(value);
  else if (target)
    target.As<Component>()->SetEnabled(value);
}

std::string ToggleTarget::ToString() const {
  return target ? DisplayText(target.Get()) : "[Null]";
}

} // namespace Nimbrel::Objects
