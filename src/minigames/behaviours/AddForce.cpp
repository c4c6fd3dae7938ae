/*
 * Adds a force or a torque to the object's body in each update while a countdown runs. The push
 * methods hand a direction to Begin, which draws the countdown, and OnUpdate spends it and raises
 * onForceFinished when it runs out.
 */
#include "minigames/behaviours/AddForce.h"

#include "engine/base/Random.h"
#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(AddForce, type) {
  type.Base<Component>()
      .Field("thrust", &AddForce::thrust)
      .Field("durationMin", &AddForce::durationMin)
      .Field("durationMax", &AddForce::durationMax)
      .Field("applyForceOnUpdate", &AddForce::applyForceOnUpdate)
      .Field("forceMode", &AddForce::forceMode)
      .Field("transformType", &AddForce::transformType)
      .Field("vectorDirections", &AddForce::vectorDirections)
      .Field("onForceFinished", &AddForce::onForceFinished)
      .Method("ApplyForce", &AddForce::ApplyForce)
      .Method("ApplyForceLeft", &AddForce::ApplyForceLeft)
      .Method("ApplyForceRight", &AddForce::ApplyForceRight)
      .Method("ApplyForceUp", &AddForce::ApplyForceUp)
      .Method("ApplyForceDown", &AddForce::ApplyForceDown);
}

void AddForce::ApplyForce() {
  Begin(Random::Pick(vectorDirections));
}

void AddForce::Begin(const Vec3& direction) {
  // A new push replaces one that is still running: the time left is overwritten, not added to, and
  // the old push raises no event.
  duration = Random::Range(durationMin, durationMax);
  vectorDirection = direction;
}

void AddForce::OnUpdate() {
  if (duration <= 0 || Time::Scale() == 0)
    return;
  const auto body = GetComponent<Rigidbody>();
  if (transformType == TransformType::Position)
    body->AddForce(thrust * vectorDirection, forceMode);
  else
    body->AddTorque(thrust * vectorDirection, forceMode);

  // The countdown is left as it is, but it still has to be started: duration begins at 0, so
  // nothing moves before a first push.
  if (applyForceOnUpdate)
    return;
  duration -= Time::Delta();
  // Raised once for each push, since the check at the top ends later updates early.
  if (duration <= 0)
    onForceFinished();
}

} // namespace Kivo4
