/*
 * Raises an event when the object meets its target, by collision, by trigger or by distance, as
 * proximityType selects. Contacts arrive from the physics and are filtered in OnContact, while the
 * distance is measured in every frame of play until it fulfils the condition. Both ways end in
 * ReachThreshold, which raises the event at once or after a glide onto the other object.
 */
#include "minigames/components/movement/ProximityHandler.h"

#include "engine/reflect/Register.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(ProximityHandler, type) {
  type.Base<MinigameComponent>()
      .Implements<IContactListener>()
      .Field("onThresholdReached", &ProximityHandler::onThresholdReached)
      .Field("proximityType", &ProximityHandler::proximityType)
      .Field("detectTarget", &ProximityHandler::detectTarget)
      .Field("otherObject", &ProximityHandler::otherObject)
      .Field("otherColliderTag", &ProximityHandler::otherColliderTag)
      .Field("matchTargetTransform", &ProximityHandler::matchTargetTransform)
      .Field("transitionDuration", &ProximityHandler::transitionDuration)
      .Field("distanceCondition", &ProximityHandler::distanceCondition)
      .Field("distanceThreshold", &ProximityHandler::distanceThreshold)
      .Method("Reset", &ProximityHandler::Reset);
}

void ProximityHandler::OnStart() {
  Require(detectTarget != EDetectTarget::ByObject || otherObject, "ProximityHandler", "otherObject");
}

void ProximityHandler::OnUpdate() {
  if (proximityType != EProximityType::Distance || thresholdReached || !InPlay())
    return;
  const float distance = glm::distance(GetTransform().Position(), otherObject->GetTransform().Position());
  if (ConditionFulfilled(distanceCondition, distance, distanceThreshold))
    ReachThreshold();
}

void ProximityHandler::OnCollisionEnter(const Collision& collision) {
  if (collision.collider)
    OnContact(EProximityType::Collision, collision.collider->Owner());
}

void ProximityHandler::OnTriggerEnter(Collider& other) {
  OnContact(EProximityType::TriggerCollision, other.Owner());
}

void ProximityHandler::OnContact(EProximityType kind, const GameObject& other) {
  // A tag is compared by the name of its enum value. Otherwise the contact has to be with that
  // very object: a child of it with a collider of its own does not count.
  const bool isTarget =
      detectTarget == EDetectTarget::ByTag ? other.Tag() == EnumName(otherColliderTag) : otherObject == &other;
  // Both contact callbacks lead here, so the kind is checked to drop the one that was not
  // selected.
  if (componentRunning && kind == proximityType && isTarget)
    ReachThreshold();
}

void ProximityHandler::ReachThreshold() {
  // Set before the glide begins. Otherwise the distance check would start another glide in each
  // frame until the first one ended.
  thresholdReached = true;
  // Told within the contact, with no task to wait in, unless it glides there first.
  if (matchTargetTransform)
    GlideOntoTarget().Detach();
  else if (IsAlive())
    onThresholdReached(this);
}

Task<> ProximityHandler::GlideOntoTarget() {
  // The rotation is not waited for, since it has the same duration as the position. Both goals are
  // read when the glide begins, so it ends where the other object was then, even if that has moved
  // on.
  TweenRotation(GetTransform(), otherObject->GetTransform().Rotation(), transitionDuration);
  co_await TweenPosition(GetTransform(), otherObject->GetTransform().Position(), transitionDuration).Finished();
  // The object may have been destroyed while the glide was awaited.
  if (IsAlive())
    onThresholdReached(this);
}

} // namespace Kivo4
