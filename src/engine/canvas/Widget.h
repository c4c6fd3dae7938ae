#pragma once

#include "engine/canvas/RectTransform.h"

namespace Engine {

struct AlphaMask;
class Graphic;

/// What an object of a canvas hands down to those below it. Positions are in the root canvas's space.
struct CanvasState {
  /// From the world; a pressed button shrinks its subtree here, which leaves its transform free for tweens.
  Mat4 toCanvas{1};
  Color tint;
  std::optional<Rect> clip;
  std::shared_ptr<const AlphaMask> mask;
  bool blocksPointer = true;
  int sortingOrder = 0;

  /// The upright box around a rectangle.
  Rect BoundsOf(const RectTransform& rect) const;
};

/// A component that lives on a rectangle, and adds one to its object if there is none. Whoever overrides one of its
/// hooks calls it too.
class Widget : public Component {
public:
  RectTransform& GetRect() const { return *rect; }

  /// For a rectangle without a size of its own. It asks its layout, or else its graphic.
  virtual float PreferredWidth() const { return 0; }
  virtual float PreferredHeight(float /*width*/) const { return 0; }

  void OnFieldsChanged() override;

protected:
  /// False before it is attached and after its object is destroyed.
  bool HasRect() const { return static_cast<bool>(rect); }

  void OnAttached() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Its size or pivot changed.
  virtual void OnRectChanged() {}
  /// Whether it places its object's children, and does so.
  virtual bool IsLayout() const { return false; }
  virtual void Arrange() {}

  /// Changes how its object and all below are drawn and hit.
  virtual void Affect(CanvasState& /*state*/) {}
  /// The same for those below alone.
  virtual void AffectChildren(CanvasState& /*state*/) {}
  /// Whether the pointer stops at its rectangle.
  virtual bool CatchesPointer() const { return false; }
  virtual Graphic* AsGraphic() { return nullptr; }
  virtual bool HidesGraphic() const { return false; }

private:
  friend class Canvas;
  friend class RectTransform;

  Ref<RectTransform> rect;

  ENGINE_TYPE(Widget);
};

} // namespace Engine
