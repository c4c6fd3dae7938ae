/*
 * Turns the round's input snapshot into a touch, a ray hit and the answer whether that hit is on
 * this component's object. Derived components call `CurrentTouch`, then `Cast`, then `IsOwn`.
 */
#include "minigames/components/TouchComponent.h"

#include "engine/reflect/Register.h"
#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "minigames/round/MinigameController.h"
#include "minigames/round/MinigameInputs.h"

using namespace Engine;

namespace Kivo4 {

namespace {
constexpr float RayLength = 1000;
}

ENGINE_REGISTER(TouchComponent, type) {
  type.Base<MinigameComponent>().Field("layerMask", &TouchComponent::layerMask);
}

bool TouchComponent::InputIsFresh() {
  return Controller()->Inputs()->IsFresh();
}

bool TouchComponent::LiftedUnseen() {
  return !InputIsFresh() && !App().Get<Input>().PointerHeld();
}

// The count is checked before the touch is taken. The result points into the inputs object and is
// not a copy.
const Touch* TouchComponent::CurrentTouch() {
  const auto inputs = Controller()->Inputs();
  return inputs->IsFresh() && inputs->TouchCount() > 0 ? &inputs->Touch() : nullptr;
}

std::optional<RaycastHit> TouchComponent::Cast(const Touch& touch) const {
  return Physics::Raycast(Controller()->Camera()->ScreenPointToRay(touch.position), RayLength, layerMask);
}

// Compares the objects themselves, so a collider on a child object does not count as its own.
bool TouchComponent::IsOwn(const std::optional<RaycastHit>& hit) const {
  return hit && &hit->collider->Owner() == &Owner();
}

} // namespace Kivo4
