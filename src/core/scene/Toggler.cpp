/*
 * Keeps a list of members exclusive, addressed by index or, when a member reports that it came on
 * by itself, by reference. Enabling the group links the members to it and settles on one.
 */
#include "core/scene/Toggler.h"

#include "core/scene/TogglerObject.h"
#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(Toggler, type) {
  type.Base<Component>()
      .Field("togglerObjects", &Toggler::togglerObjects)
      .Method("DeselectAll", &Toggler::DeselectAll)
      .Method("SetActiveAtIndex", &Toggler::SetActiveAtIndex);
}

void Toggler::DeselectAll(int excludeIndex) const {
  // An index outside the list, such as -1, spares nobody and switches all members off.
  for (int i = 0; i < std::ssize(togglerObjects); ++i)
    if (i != excludeIndex)
      At(togglerObjects, i)->SetActive(false);
}

void Toggler::Activating(const Ref<TogglerObject>& enabledObject) const {
  for (const Ref<TogglerObject>& member : togglerObjects)
    if (member != enabledObject)
      member->SetActive(false);
}

void Toggler::SetActiveAtIndex(int index) const {
  // The others go off first, so that two members are not on together.
  DeselectAll(index);
  At(togglerObjects, index)->SetActive(true);
}

void Toggler::OnEnable() {
  // The fallback to index 0 below needs at least one member.
  if (togglerObjects.empty())
    return;
  for (const Ref<TogglerObject>& member : togglerObjects)
    member->Init(this);
  const auto active =
      std::ranges::find_if(togglerObjects, [](const auto& member) { return member->Owner().ActiveInHierarchy(); });
  // The first active member wins: with off, on, on the index is 1 and the third goes off.
  SetActiveAtIndex(active == togglerObjects.end() ? 0 : static_cast<int>(active - togglerObjects.begin()));
}

} // namespace Kivo4
