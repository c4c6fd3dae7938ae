#include "engine/canvas/CanvasSystem.h"

#include "engine/base/Log.h"
#include "engine/canvas/Canvas.h"
#include "engine/reflect/Register.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Application.h"

namespace Engine {

namespace {

/// The sibling indices from the top down, into `place`.
void PlaceInHierarchy(const GameObject& object, std::vector<int>& place) {
  place.clear();
  for (const GameObject* at = &object; at; at = at->Parent().Get())
    place.push_back(at->SiblingIndex());
  std::ranges::reverse(place);
}

int DepthOf(const GameObject& object) {
  return object.Parent() ? 1 + DepthOf(*object.Parent()) : 0;
}

} // namespace

CanvasSystem::CanvasSystem() {
  App().Get<Graphics>().onCollect += {this, &CanvasSystem::Submit};
}

Ref<GameObject> CanvasSystem::HitTest(Vec2 screenPoint) {
  UpdateLayout();
  Ref<GameObject> hit;
  std::tuple<bool, float, bool, int> hitHeight;
  for (Canvas* canvas : RootCanvases()) {
    const Ref<Camera> camera = canvas->mode == CanvasMode::World ? canvas->WorldCamera() : canvas->camera;
    if (!canvas->IsOverlay() && !(camera && camera->IsActiveAndEnabled()))
      continue;
    const float depth = canvas->IsOverlay() ? 0 : camera->depth;
    for (const auto& [order, layer] : canvas->Layers()) {
      const std::tuple height(canvas->IsOverlay(), depth, canvas->mode != CanvasMode::World, order);
      if (hit && height < hitHeight)
        continue;
      if (const Ref<GameObject> found = canvas->HitTest(layer, screenPoint)) {
        hit = found;
        hitHeight = height;
      }
    }
  }
  return hit;
}

void CanvasSystem::UpdateLayout() {
  if (layoutQueue.empty() || layingOut)
    return;
  layingOut = true;
  // A layout resizes only what lies below it, so going from the top down ends.
  // Into kept room, and sorted without the buffer of a stable sort: moving things are laid out in every frame.
  while (!layoutQueue.empty()) {
    layoutTaken.clear();
    std::swap(layoutTaken, layoutQueue);
    layoutByDepth.clear();
    for (const Ref<RectTransform>& rect : layoutTaken)
      if (rect)
        layoutByDepth.emplace_back(DepthOf(rect->Owner()), layoutByDepth.size(), rect);
    std::ranges::sort(layoutByDepth, {},
                      [](const auto& entry) { return std::pair(std::get<0>(entry), std::get<1>(entry)); });
    for (const auto& [depth, place, rect] : layoutByDepth)
      if (!Guarded([&rect] { rect->UpdateLayout(); }))
        rect->layoutStale = rect->layoutQueued = false;
  }
  layingOut = false;
}

void CanvasSystem::BeginFrame() {
  FitCanvases();
}

void CanvasSystem::AfterLateUpdate() {
  FitCanvases();
  UpdateLayout();
}

void CanvasSystem::FitCanvases() {
  for (const Ref<Canvas>& canvas : canvases)
    canvas->FitToScreen();
}

std::span<Canvas* const> CanvasSystem::RootCanvases() {
  // Worked out in every frame, into room kept from the last.
  size_t count = 0;
  for (const Ref<Canvas>& canvas : canvases)
    if (canvas->IsRoot()) {
      if (count == rootPlaces.size())
        rootPlaces.emplace_back();
      rootPlaces[count].second = canvas.Get();
      PlaceInHierarchy(canvas->Owner(), rootPlaces[count++].first);
    }
  const auto placed = std::span(rootPlaces).first(count);
  // Two canvases of one object keep the order they were enabled in. A stable sort would take a buffer every time.
  std::ranges::sort(placed, [this](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first
                              : std::ranges::find(canvases, a.second) < std::ranges::find(canvases, b.second);
  });
  roots.clear();
  for (const auto& [place, canvas] : placed)
    roots.push_back(canvas);
  return roots;
}

void CanvasSystem::Submit() {
  UpdateLayout();
  for (Canvas* canvas : RootCanvases())
    Guarded([canvas] { canvas->Submit(App().Get<Graphics>()); });
}

ENGINE_REGISTER(CanvasSystem, type) {
  // After the window has its size for this frame, and before the pointer is routed.
  type.Base<System>().Declare(UpdateOrder{10});
}

} // namespace Engine
