/*
 * Runs a small state machine for one bean. Adopt places the model and starts it walking, and
 * Update then looks for a tap, changes the activity if its time is up, and carries out the current
 * one. Each activity resets the timers of those it replaces, so the next one starts counting from
 * zero.
 */
#include "screens/hub/showcases/HubBean.h"

#include "core/scene/MainGameCamera.h"
#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Time.h"
#include "player/Area.h"

using namespace Engine;

namespace Kivo4 {

void HubBean::Adopt(Ref<GameObject> model, Ref<Animator> modelAnimator, const Ref<Area>& area) {
  Destroy();
  bean = model;
  animator = modelAnimator;
  if (!area)
    return;
  bean->GetTransform().SetPosition(area->GetBeanSpawnLocation()->Position());
  PlanWalk(area);
  // An area without waypoints gives the bean nowhere to walk, so it stays at the spawn location.
  forceBeanIdle = currentAreaWaypointObjects.empty();
  if (forceBeanIdle)
    return;
  // Walk uses only the first two waypoints, so a higher draw is capped: 0 stays 0, while 3 becomes
  // 1.
  currentTargetIndex = std::min(Random::Range(0, static_cast<int>(currentAreaWaypointObjects.size()) - 1), 1);
  activity = Activity::Walking;
}

void HubBean::Destroy() {
  if (bean)
    std::exchange(bean, {})->Destroy();
}

void HubBean::Update(const Ref<Area>& area, float speed) {
  if (!bean)
    return;
  if (forceBeanIdle)
    Play("PlayIdle");
  // A tap interrupts any activity. During a fidget it may change the animation, but the three
  // seconds run on.
  if (WasTapped(area)) {
    activity = Activity::Fidgeting;
    animToPlay = Random::Range(1, 3);
  }

  if (activity == Activity::Walking && walkingTimer > stopWalkingTime)
    PlanRest(area);
  else if ((activity == Activity::Idling && idleTimer > stopIdleTimer) ||
           (activity == Activity::Fidgeting && fidgetTimer > fidgetDuration)) {
    // Both a rest and a fidget lead back to walking, with a newly drawn duration.
    PlanWalk(area);
    activity = Activity::Walking;
    fidgetTimer = 0;
  }

  if (activity == Activity::Walking)
    Walk(speed);
  else if (activity == Activity::Idling)
    Idle();
  else if (activity == Activity::Fidgeting)
    Fidget();
}

bool HubBean::WasTapped(const Ref<Area>& area) const {
  const auto touches = App().Get<Input>().Touches();
  // Only the first finger counts, and only in the frame it comes down, so holding it does not
  // retrigger the fidget.
  if (!area || touches.empty() || touches[0].phase != TouchPhase::Began)
    return false;
  const auto camera = area->Owner().GetComponentInChildren<Camera>();
  const auto hit = camera ? Physics::Raycast(camera->ScreenPointToRay(touches[0].position), 1e7f) : std::nullopt;
  return hit && &hit->collider->Owner() == bean.Get();
}

// Without an area the earlier waypoints and walking time stay in force.
void HubBean::PlanWalk(const Ref<Area>& area) {
  if (!area)
    return;
  currentAreaWaypointObjects = area->GetBeanWaypoints();
  stopWalkingTime = Random::Range(area->GetMinWalkingTime(), area->GetMaxWalkingTime());
}

void HubBean::PlanRest(const Ref<Area>& area) {
  activity = Activity::Idling;
  if (!area)
    return;
  currentAreaWaypointObjects = area->GetBeanWaypoints();
  stopIdleTimer = Random::Range(area->GetMinIdleTime(), area->GetMaxIdleTime());
}

void HubBean::Walk(float speed) {
  walkingTimer += Time::Delta();
  idleTimer = 0;
  Play(currentTargetIndex == 1 ? "PlayWalkLeft" : "PlayWalkRight");

  // Travel on the map destroys the waypoints.
  const auto& waypoints = currentAreaWaypointObjects;
  if (waypoints.size() < 2 || !waypoints[0] || !waypoints[1])
    return;
  // Reads the index anew at each call, so a flip below already steers this frame's step.
  const auto target = [&] { return At(waypoints, currentTargetIndex)->GetTransform().Position(); };
  Transform& place = bean->GetTransform();
  // Within half a unit counts as arrived, and 1 - index swaps 0 and 1. The animation was chosen
  // above, so it turns one frame later.
  if (glm::distance(place.Position(), target()) < 0.5f)
    currentTargetIndex = 1 - currentTargetIndex;
  place.SetPosition(MoveTowards(place.Position(), target(), speed * Time::Delta()));
}

void HubBean::Idle() {
  idleTimer += Time::Delta();
  walkingTimer = 0;
  Play("PlayIdle");
  FaceCamera();
}

void HubBean::Fidget() {
  fidgetTimer += Time::Delta();
  idleTimer = walkingTimer = 0;
  Play(animToPlay == 1 ? "PlayFidget_01" : "PlayFidget_02");
  FaceCamera();
}

void HubBean::FaceCamera() {
  bean->GetTransform().LookAt(MainGameCamera::Instance()->GetTransform().Position());
}

// Sets one of the five flags and clears the rest, so the last call in a frame decides. A name
// outside the list would clear them all.
void HubBean::Play(std::string_view trigger) {
  for (const std::string_view name : {"PlayIdle", "PlayWalkLeft", "PlayWalkRight", "PlayFidget_01", "PlayFidget_02"})
    animator->SetBool(name, name == trigger);
}

} // namespace Kivo4
