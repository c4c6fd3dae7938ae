/*
 * Keeps one object of a list active. Both toggles choose a child and pass it to Show, which hides
 * the earlier one and remembers the new one in activeChild, from where the sequence goes on.
 */
#include "minigames/behaviours/RandomiseChild.h"

#include "engine/base/Random.h"
#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(RandomiseChild, type) {
  type.Base<Component>()
      .Field("autoGrabChildren", &RandomiseChild::autoGrabChildren)
      .Field("randomiseOnEnable", &RandomiseChild::randomiseOnEnable)
      .Field("children", &RandomiseChild::children)
      .Method("ToggleNewRandomChild", &RandomiseChild::ToggleNewRandomChild)
      .Method("ToggleChildInSequence", &RandomiseChild::ToggleChildInSequence);
}

void RandomiseChild::OnEnable() {
  // Replaces any list that was set by hand.
  if (autoGrabChildren)
    children = Owner().Children();
  if (randomiseOnEnable)
    ToggleNewRandomChild();
}

void RandomiseChild::ToggleNewRandomChild() {
  Show(children.empty() ? nullptr : Random::Pick(children));
}

void RandomiseChild::ToggleChildInSequence() {
  if (!activeChild)
    return Show(children.empty() ? nullptr : children.front());
  const auto shown = std::ranges::find(children, activeChild);
  // Wraps round at the end: of three children, index 2 is followed by (2 + 1) % 3 = 0. An active
  // child that is no longer in the list stays on show.
  Show(shown == children.end() ? activeChild : children[(shown - children.begin() + 1) % std::ssize(children)]);
}

void RandomiseChild::Show(Ref<GameObject> child) {
  // Before the first choice all the children are hidden, as any of them may be active. Hiding
  // comes before showing, so that picking the same child again leaves it active.
  for (const auto& hidden : activeChild ? std::vector{activeChild} : children)
    hidden->SetActive(false);
  activeChild = std::move(child);
  if (activeChild)
    activeChild->SetActive(true);
}

} // namespace Kivo4
