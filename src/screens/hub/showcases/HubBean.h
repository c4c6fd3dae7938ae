#pragma once

#include "engine/scene/GameObject.h"

namespace Engine {
class Animator;
}

namespace Kivo4 {

class Area;

/// What the equipped bean does in the hub: it walks between an area's first two waypoints, rests, and fidgets when
/// tapped. Its timers carry over from one bean to the next.
class HubBean {
public:
  /// Without an area the bean stays where it is.
  void Adopt(Engine::Ref<Engine::GameObject> model, Engine::Ref<Engine::Animator> modelAnimator,
             const Engine::Ref<Area>& area);
  void Destroy();
  void Update(const Engine::Ref<Area>& area, float speed);

private:
  enum class Activity { None, Walking, Idling, Fidgeting };
  static constexpr float fidgetDuration = 3;

  bool WasTapped(const Engine::Ref<Area>& area) const;
  void PlanWalk(const Engine::Ref<Area>& area);
  void PlanRest(const Engine::Ref<Area>& area);
  void Walk(float speed);
  void Idle();
  void Fidget();
  void FaceCamera();
  void Play(std::string_view trigger);

  Engine::Ref<Engine::GameObject> bean;
  Engine::Ref<Engine::Animator> animator;
  std::vector<Engine::Ref<Engine::GameObject>> currentAreaWaypointObjects;
  int currentTargetIndex = 0;
  Activity activity = Activity::None;
  float walkingTimer = 0, stopWalkingTime = 0;
  float idleTimer = 0, stopIdleTimer = 0;
  float fidgetTimer = 0;
  bool forceBeanIdle = false;
  int animToPlay = 1;
};

} // namespace Kivo4
