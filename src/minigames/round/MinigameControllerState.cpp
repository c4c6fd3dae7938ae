/*
 * Finds the timeline and the camera that sit with one part of a minigame's scene, keeping the
 * camera after the first successful search.
 */
#include "minigames/round/MinigameControllerState.h"

#include "engine/animation/Timeline.h"
#include "engine/base/Log.h"
#include "engine/reflect/Register.h"
#include "engine/render/Camera.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(MinigameControllerState, type) {
  type.Base<Component>();
}

void MinigameControllerState::OnCreate() {
  if (!Camera())
    Log::Error("No Camera found as children of {}.", Name());
}

Ref<Timeline> MinigameControllerState::Timeline() const {
  return GetComponent<Engine::Timeline>();
}

Ref<Camera> MinigameControllerState::Camera() const {
  // A search that finds nothing leaves the field null, so the next call searches again.
  if (!camera)
    camera = GetComponentInChildren<Engine::Camera>();
  return camera;
}

} // namespace Kivo4
