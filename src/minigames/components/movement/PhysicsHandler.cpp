/*
 * Pushes a rigidbody with a force along a direction drawn from a list. Both forms of ApplyForce
 * end in Push, which notes that a force has been activated. If applyForceOnUpdate is set, OnUpdate
 * then repeats the component's own push while the game is in play and not paused, until Freeze
 * clears that note.
 */
#include "minigames/components/movement/PhysicsHandler.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/reflect/Register.h"
#include "minigames/session/MinigameService.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(PhysicsHandlerParameter, type) {
  type.Base<MinigameComponentParameter>()
      .Field("thrust", &PhysicsHandlerParameter::thrust)
      .Field("forceMode", &PhysicsHandlerParameter::forceMode)
      .Field("vectorDirections", &PhysicsHandlerParameter::vectorDirections);
}

ENGINE_REGISTER(PhysicsHandler, type) {
  type.Base<MinigameComponent>()
      .Field("thrust", &PhysicsHandler::thrust)
      .Field("forceMode", &PhysicsHandler::forceMode)
      .Field("vectorDirections", &PhysicsHandler::vectorDirections)
      .Field("applyForceOnUpdate", &PhysicsHandler::applyForceOnUpdate)
      .Method("ApplyForce", Overload<>(&PhysicsHandler::ApplyForce))
      .Method("ApplyForce", Overload<Ref<PhysicsHandlerParameter>>(&PhysicsHandler::ApplyForce))
      .Method("Freeze", &PhysicsHandler::Freeze);
}

Rigidbody& PhysicsHandler::Body() {
  // The constraints are read together with the body, and Freeze gets the body through here before
  // it changes them. Read any later, they could be those of a frozen body, and unfreezing would
  // leave it frozen.
  if (!rb) {
    rb = GetComponent<Rigidbody>();
    originalConstraints = rb->Constraints();
  }
  return *rb;
}

void PhysicsHandler::OnUpdate() {
  if (applyForceOnUpdate && forceActivated && InPlay() && !MinigameService()->MinigamePaused())
    ApplyForce();
}

void PhysicsHandler::ApplyForce(Ref<PhysicsHandlerParameter> parameter) {
  Push(parameter->thrust, parameter->forceMode, parameter->vectorDirections);
}

void PhysicsHandler::Push(float strength, ForceMode mode, const std::vector<Vec3>& directions) {
  if (!componentRunning)
    return;
  if (directions.empty())
    return Log::Error("PhysicsHandler in {}. At least a vector direction needs to be provided.", Name());
  // Set only after both checks, so a push that was refused does not start the repeated ones.
  forceActivated = true;
  // The direction is not normalised, so its length counts as well: (0, 2, 0) with a strength of 5
  // gives (0, 10, 0).
  Body().AddForce(Random::Pick(directions) * strength, mode);
}

void PhysicsHandler::Freeze(bool freeze) {
  Rigidbody& body = Body();
  body.SetConstraints(freeze ? RigidbodyConstraints::FreezeAll : originalConstraints);
  // Cleared for both values, so after unfreezing the repeated pushes wait for another ApplyForce.
  forceActivated = false;
}

} // namespace Kivo4
