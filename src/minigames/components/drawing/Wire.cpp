/*
 * Lets one finger drag the end of a line from `object1` until its ray hits `object2`, which
 * connects the wire for good. Updates turn the touch into `GrabLine`, `Pull` or `LetGo`, and a
 * finished wire can hand the touch to the next one.
 */
#include "minigames/components/drawing/Wire.h"

#include "engine/input/Input.h"
#include "engine/reflect/Register.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Transform.h"
#include "minigames/round/MinigameController.h"
#include "minigames/session/MinigameService.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(Wire, type) {
  type.Base<MinigameComponent>()
      .Field("onWireConnected", &Wire::onWireConnected)
      .Field("object1", &Wire::object1)
      .Field("object2", &Wire::object2)
      .Field("wireDependencies", &Wire::wireDependencies)
      .Field("chainableWire", &Wire::chainableWire)
      .Method("GrabLine", &Wire::GrabLine);
}

void Wire::OnStart() {
  Require(static_cast<bool>(object1), "Wire", "object1");
  Require(static_cast<bool>(object2), "Wire", "object2");
  lineRenderer = GetComponent<LineRenderer>();
  lineRenderer->SetPositionCount(2);
  // Both ends start on `object1`, so the line has no length until it is pulled.
  for (const int end : {0, 1})
    lineRenderer->SetPosition(end, object1->GetTransform().Position());
}

// True when there are no dependencies.
bool Wire::CanDrag() const {
  return std::ranges::all_of(wireDependencies, [](const Ref<Wire>& wire) { return wire->connected; });
}

std::optional<RaycastHit> Wire::Cast(Vec2 screenPoint) {
  return Physics::Raycast(Controller()->Camera()->ScreenPointToRay(screenPoint));
}

void Wire::OnUpdate() {
  if (!componentRunning || MinigameService()->MinigamePaused())
    return;
  const Input& input = App().Get<Input>();
  // Runs in every frame without exactly one finger, so a second finger drops the wire. `LetGo`
  // does nothing unless a drag was under way.
  if (input.TouchCount() != 1 || !CanDrag() || connected)
    return LetGo();
  const Touch& touch = input.GetTouch(0);
  if (touch.phase == TouchPhase::Began) {
    GrabLine(Vec3(touch.position, 0));
  } else if (dragging && touch.phase == TouchPhase::Moved) {
    Pull(touch.position);
  } else if (!touch.IsDown()) {
    LetGo();
  }
}

void Wire::LetGo() {
  // A connected wire only loses its drag flag; its end stays on `object2`.
  if (std::exchange(dragging, false) && !connected)
    lineRenderer->SetPosition(1, object1->GetTransform().Position());
}

void Wire::GrabLine(Vec3 pos) {
  if (const auto hit = Cast(pos); hit && object1 == &hit->collider->Owner()) {
    dragging = true;
    // Set again because `object1` may have moved since the start.
    lineRenderer->SetPosition(0, object1->GetTransform().Position());
  }
}

void Wire::Pull(Vec2 screenPoint) {
  const auto hit = Cast(screenPoint);
  // Over empty space the end stays where it last was.
  if (!hit)
    return;
  connected = object2 == &hit->collider->Owner();
  lineRenderer->SetPosition(1, connected ? object2->GetTransform().Position() : hit->point);
  if (!connected)
    return;
  onWireConnected();
  // The next wire is picked up only if the ray here hits its `object1`, so that should be this
  // wire's `object2`. `GrabLine` does not check dependencies, but the next wire's own update lets
  // go if they are not met.
  if (chainableWire)
    chainableWire->GrabLine(Vec3(screenPoint, 0));
}

} // namespace Kivo4
