/*
 * Moves an object with a tween, straight to a goal or along a path. PlayMovement refuses a call
 * while the moving flag is set; otherwise it sets the flag, builds the tween for the mode and
 * attaches the ended call, which clears the flag on completion. SetRunningState kills the tween
 * and clears the flag itself. The calls of a straight movement share two fields: the goal is set
 * when it is requested, and the start is read when the tween begins.
 */
#include "minigames/components/movement/TransformHandler.h"

#include "engine/base/Log.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Transform.h"
#include "minigames/components/gestures/Interactable.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(TransformHandler, type) {
  type.Base<MinigameComponent>()
      .Field("objectTransform", &TransformHandler::objectTransform)
      .Field("mode", &TransformHandler::mode)
      .Field("duration", &TransformHandler::duration)
      .Field("ease", &TransformHandler::ease)
      .Field("targets", &TransformHandler::targets)
      .Field("pathType", &TransformHandler::pathType)
      .Field("loop", &TransformHandler::loop)
      .Field("loopType", &TransformHandler::loopType)
      .Field("lookAtTarget", &TransformHandler::lookAtTarget)
      .Field("moveTowardsTarget", &TransformHandler::moveTowardsTarget)
      .Field("targetObject", &TransformHandler::targetObject)
      .Field("direction", &TransformHandler::direction)
      .Method("PlayMovement", &TransformHandler::PlayMovement)
      .Method("PlayMovementToLastInteractionPoint", &TransformHandler::PlayMovementToLastInteractionPoint)
      .Method("SetPositionToLastInteractionPoint", &TransformHandler::SetPositionToLastInteractionPoint);
  DescribeScaling(type, "duration", &TransformHandler::durationScaling);
}

void TransformHandler::OnLoadedHidden() {
  // A stone copied ahead falls once: what its fall needs is made as the round loads, its tween's room too.
  MakeCalls();
  tween = Tween::Ahead();
}

void TransformHandler::OnStart() {
  if (mode == ETransformHandlerMode::DirectionalMovement && moveTowardsTarget && !targetObject)
    Log::Error("Component TransformHandler on <{}>. Assign a target object for the movement direction.", Name());
  if (mode == ETransformHandlerMode::PathMovement && targets.empty())
    Log::Error("Component TransformHandler on <{}>. Assign at least a target object for the path.", Name());
}

Transform& TransformHandler::Moved() const {
  return objectTransform ? *objectTransform : GetTransform();
}

void TransformHandler::SetRunningState(bool running) {
  MinigameComponent::SetRunningState(running);
  // A movement stopped is over, as one that completes.
  if (tween.IsActive())
    moving = false;
  tween.Kill();
}

void TransformHandler::PlayMovement() {
  // The order matters: the flag is set only if the component runs. The other way round, a refused
  // call would leave it set, and no movement could start after it.
  if (!componentRunning || std::exchange(moving, true))
    return;
  MakeCalls();
  // Worked out anew for each movement, so a change of difficulty shows from the next one on. It
  // overwrites the duration that was set.
  if (durationScaling.enabled)
    duration = durationScaling.At(DifficultyLevel());
  tween =
      (mode == ETransformHandlerMode::PathMovement ? MoveAlongPath() : MoveStraight()).SetEase(ease).OnComplete(ended);
}

// The ended call also serves as the mark that all three have been made, so they must be assigned
// together. The step interpolates without clamping, so an ease that overshoots can carry the
// object past its goal for a while: from 0 to 10, an amount of 1.1 gives 11.
void TransformHandler::MakeCalls() {
  if (ended)
    return;
  ended = {this, [this] { moving = false; }};
  // As a position's tween moves it: from where it is once the delay is over, and exactly to the goal at the end.
  stepStraight = {
      this, [this](float amount) { Moved().SetPosition(amount == 1 ? goal : LerpUnclamped(from, goal, amount)); }};
  beginStraight = {this, [this] { from = Moved().Position(); }};
}

Tween TransformHandler::MoveStraight() {
  // The direction is an offset and not a unit vector. From (1, 0, 0), a direction of (0, -5, 0)
  // gives the goal (1, -5, 0).
  goal = moveTowardsTarget ? targetObject->GetTransform().Position() : GetTransform().Position() + direction;
  // Runs the kept tween again with the kept calls, while a path builds a new tween each time.
  return tween.RunAgain(&Moved(), duration, stepStraight, beginStraight);
}

Tween TransformHandler::MoveAlongPath() const {
  std::vector<Vec3> waypoints;
  for (const auto& target : targets)
    waypoints.push_back(target->Position());
  // The place where the object is now comes last, which closes the path: targets A and B from a
  // start at S give A, B, S.
  waypoints.push_back(Moved().Position());
  const PathOptions options{.type = pathType, .lookAhead = lookAtTarget ? std::optional(0.5f) : std::nullopt};
  // A path that loops forever does not complete, so the moving flag stays set and PlayMovement
  // does nothing more until SetRunningState ends the movement.
  return TweenPath(Moved(), std::move(waypoints), duration, options).SetLoops(loop ? Tween::Forever : 0, loopType);
}

void TransformHandler::PlayMovementToLastInteractionPoint(Ref<Interactable> interactable) {
  tween = TweenPosition(Moved(), interactable->LastInteractionPoint(), duration);
}

void TransformHandler::SetPositionToLastInteractionPoint(Ref<Interactable> interactable) {
  GetTransform().SetPosition(interactable->LastInteractionPoint());
}

} // namespace Kivo4
