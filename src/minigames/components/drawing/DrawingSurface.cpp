/*
 * Drops copies of an ink object where the finger's ray meets this surface. Each update finds the
 * hit and starts a detached `ApplyInk`, which places the copy, waits, and then attaches and
 * activates it.
 */
#include "minigames/components/drawing/DrawingSurface.h"

#include "engine/base/Random.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Transform.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(DrawingSurface, type) {
  type.Base<TouchComponent>()
      .Field("inkObject", &DrawingSurface::inkObject)
      .Field("minScale", &DrawingSurface::minScale)
      .Field("maxScale", &DrawingSurface::maxScale);
}

void DrawingSurface::OnStart() {
  Require(static_cast<bool>(inkObject), "DrawingSurface", "inkObject");
}

void DrawingSurface::OnUpdate() {
  const Touch* touch = InPlay() ? CurrentTouch() : nullptr;
  const auto hit = touch ? Cast(*touch) : std::nullopt;
  // Without a touch there is no hit, so this also keeps a null `touch` from being read below.
  if (!IsOwn(hit))
    return;
  if (touch->phase == TouchPhase::Began)
    ApplyInk(hit->point).Detach();
  // A resting finger adds no further ink.
  if (glm::distance(hit->point, previousInkPos) >= 1e-5f) {
    ApplyInk(hit->point).Detach();
    previousInkPos = hit->point;
  }
}

// The point is taken by value, since the task outlives the caller's hit.
Task<> DrawingSurface::ApplyInk(Vec3 point) {
  const auto ink = Instantiate(inkObject, {}, {.position = point, .rotation = NoRotation});
  if (maxScale > 0)
    ink->GetTransform().SetLocalScale(Vec3(Random::Range(minScale, maxScale)));
  co_await Delay(0.05);
  // The copy may have been destroyed during the wait.
  if (!ink)
    co_return;
  // Without a parent it is not part of the minigame's scene, and would outlast it.
  if (!IsAlive())
    co_return ink->Destroy();
  ink->SetParent(&Owner(), Keep::WorldPlacement);
  ink->SetActive(true);
}

} // namespace Kivo4
