#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Math.h"
#include "engine/scene/System.h"

#include <span>
#include <vector>

namespace Engine {

class Canvas;
class Control;
class GameObject;
class RectTransform;

/// Keeps all canvases laid out, and hands them to the renderer.
class CanvasSystem final : public System {
public:
  CanvasSystem();

  /// The topmost object that stops the pointer at a point of the screen, or none.
  Ref<GameObject> HitTest(Vec2 screenPoint);
  /// Does now what is otherwise done after `OnLateUpdate`.
  void UpdateLayout();

  /// Any button or toggle was clicked; raised before its own listeners.
  Event<Control&> OnControlClicked;

  void BeginFrame() override;
  void AfterLateUpdate() override;

private:
  friend class Canvas;
  friend class RectTransform;

  void FitCanvases();
  /// In the order of the hierarchy; good until the next call.
  std::span<Canvas* const> RootCanvases();
  void Submit();

  std::vector<Ref<Canvas>> canvases;
  std::vector<Ref<RectTransform>> layoutQueue;
  /// The room of `UpdateLayout`: the queue taken, and the same by depth, then by their place in the queue.
  std::vector<Ref<RectTransform>> layoutTaken;
  std::vector<std::tuple<int, std::size_t, Ref<RectTransform>>> layoutByDepth;
  /// The room of `RootCanvases`: each root's place in the hierarchy, and the roots in that order.
  std::vector<std::pair<std::vector<int>, Canvas*>> rootPlaces;
  std::vector<Canvas*> roots;
  bool layingOut = false;

  ENGINE_TYPE(CanvasSystem);
};

} // namespace Engine
