#pragma once

#include "engine/canvas/Pointer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/System.h"

namespace Engine {

class InputField;
struct Touch;

/// Turns the first finger and the wheel into presses, clicks and drags on the canvases, at any time scale.
class PointerRouter final : public System {
public:
  /// The object whose handlers get a press on `hit`, or none.
  static Ref<GameObject> PressTarget(Ref<GameObject> hit);

  void BeginFrame() override;

private:
  friend class InputField;

  void Hover(const Ref<GameObject>& target);
  void Press(const Touch& touch);
  void Move();
  void Release(bool completed);
  void Scroll(Vec2 notches) const;

  Pointer pointer;
  std::optional<int> finger;
  Ref<GameObject> hovered;
  Ref<GameObject> pressed;
  /// Those that the press may yet drag, nearest first.
  std::vector<Ref<IDragHandler>> draggable;
  Ref<IDragHandler> dragged;
  Ref<InputField> keyboardFocus;

  ENGINE_TYPE(PointerRouter);
};

} // namespace Engine
