#pragma once

#include "engine/reflect/Enum.h"
#include "engine/scene/Component.h"

#include <array>

namespace Engine {

class Canvas;
class JsonReader;
class Widget;

/// Distances from four sides. In content: one number, `[horizontal, vertical]` or `[left, bottom, right, top]`.
struct Insets {
  float left = 0, bottom = 0, right = 0, top = 0;

  Vec2 Min() const { return {left, bottom}; }
  Vec2 Max() const { return {right, top}; }
  Vec2 Total() const { return Min() + Max(); }
  Rect Inside(const Rect& rect) const { return Rect::Between(rect.Min() + Min(), rect.Max() - Max()); }

  void ReadJson(const JsonReader& reader);
};

/// A point or stretch of a rectangle, from (0, 0) at its bottom-left to (1, 1). In content it is a name: "center",
/// "top", "bottom-left", "fill", "top-fill" and so on.
struct Anchor {
  Vec2 min{0.5f}, max{0.5f};
  /// As large as the whole canvas, whatever the safe area leaves of it.
  bool coversScreen = false;

  Vec2 Middle() const { return (min + max) / 2.f; }

  void ReadJson(const JsonReader& reader);
};

/// A rectangle placed within its parent's, which drives its object's local position. Moving the transform moves the
/// rectangle too. A parent without a rectangle passes on its own parent's.
///
/// On an axis where the anchors lie apart it stretches between them, less its margin. On any other it has its own size,
/// or, if it has none, the size that its text, picture or layout prefers. A new one fills its parent.
class RectTransform final : public Component {
public:
  static RectTransform* Of(const GameObject& object);

  Vec2 AnchorMin() const { return anchorMin.value_or(Preset().min); }
  Vec2 AnchorMax() const { return anchorMax.value_or(Preset().max); }
  void SetAnchors(Vec2 min, Vec2 max);
  /// The point that is placed, and about which it turns and scales. Unless set, the middle of the named anchor.
  Vec2 Pivot() const { return pivot.value_or(Preset().Middle()); }
  void SetPivot(Vec2 value);
  /// From the anchors to the pivot. A layout ignores it.
  Vec2 AnchoredPosition() const { return position; }
  void SetAnchoredPosition(Vec2 value);
  void SetMargin(Insets value);
  /// Has no effect on an axis that stretches.
  void SetSize(Vec2 value);

  /// These bring pending layout up to date first.
  Vec2 Size() const { return LocalRect().Size(); }
  /// Relative to the pivot.
  Rect LocalRect() const;
  /// Of the pivot. The world of every screen canvas is the screen in pixels.
  Vec3 WorldPosition() const;
  /// Bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> WorldCorners() const;
  /// The pixels that it covers.
  Rect ScreenRect() const;
  /// Relative to the pivot; none when it is scaled to nothing or seen edge-on.
  std::optional<Vec2> ScreenToLocal(Vec2 screenPoint) const;

  /// The outermost canvas that it lies on, active or not.
  Ref<Canvas> RootCanvas() const;

  /// For widgets and layouts: the rectangle as it was last placed.
  const Rect& PlacedRect() const { return placed; }
  /// Its own size, or else what its widgets prefer.
  float PreferredWidth() const;
  float PreferredHeight(float width) const;
  bool HasOwnSize(int axis) const { return size[axis] > 0; }
  /// Its share of the room that is left over in a row or column.
  float Flex() const { return flex; }
  bool IgnoresLayout() const { return ignoreLayout; }
  /// Puts it here in its parent's space, whatever its anchors say, until it is given none or a new parent.
  void SetSlot(const std::optional<Rect>& value);
  /// What it prefers or holds has changed, so it and the layouts that depend on it are redone before the next use.
  void InvalidateLayout();
  void InvalidateDrawing() const;

  void OnFieldsChanged() override;

private:
  friend class Canvas;
  friend class CanvasSystem;
  friend class Widget;

  void OnAttached() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;
  void OnChildrenChanged() override;
  void OnTransformChanged() override;

  Anchor Preset() const { return anchor.value_or(Anchor{Vec2(0), Vec2(1)}); }
  bool SizesItself(int axis) const;
  /// Its layout, or else its graphic.
  const Widget* Sizer() const;
  bool HasLayout() const;
  RectTransform* ParentRect() const;
  /// Where the pivot lies at an anchored position of zero, and the size.
  std::pair<Vec2, Vec2> Resolve() const;
  /// `deep` goes on below rectangles whose size stays the same.
  void Place(bool deep = false);
  static void PlaceChildren(const GameObject& object, bool deep);
  std::optional<Vec2> PlacedPointUnder(const Ray& ray) const;
  void AdoptTransform();
  void MarkLayoutStale();
  void QueueLayout();
  /// Lays out what it depends on, active or not.
  void Settle() const;
  void UpdateLayout();

  std::optional<Anchor> anchor;
  std::optional<Vec2> anchorMin;
  std::optional<Vec2> anchorMax;
  std::optional<Vec2> pivot;
  Vec2 position{0};
  Vec2 size{0};
  Insets margin;
  float flex = 0;
  bool ignoreLayout = false;

  std::vector<Ref<Widget>> widgets;
  std::optional<Rect> slot;
  Vec2 naturalSize{0};
  Rect placed;
  /// The local position as this last set it, which tells its own moves from those of others.
  Vec2 placedAt{0};
  Ref<GameObject> placedBelow;
  mutable Ref<Canvas> canvas;
  bool layoutStale = true;
  bool layoutQueued = false;

  ENGINE_TYPE(RectTransform);
};

} // namespace Engine
