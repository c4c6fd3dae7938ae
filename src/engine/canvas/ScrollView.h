#pragma once

#include "engine/canvas/Mask.h"
#include "engine/canvas/Pointer.h"
#include "engine/scene/WiredEvent.h"

namespace Engine {

class Scrollbar;

/// A window onto `content`, which is dragged, flung or wheeled past it and springs back at its ends. Content that fits
/// rests at the top-left. Disabled, it stays put and no longer cuts anything off.
class ScrollView : public RectMask, public IDragHandler {
public:
  const Ref<RectTransform>& Content() const { return content; }
  void SetContent(Ref<RectTransform> value) { content = std::move(value); }

  /// (0, 1) shows the content's top-left and (1, 0) its bottom-right.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 value);
  void ScrollToTop() { SetNormalizedPosition({0, 1}); }
  /// Scrolls as little as brings a part of the content into view.
  void Reveal(const RectTransform& part);
  bool IsMoving() const { return dragging || velocity != Vec2(0); }

  /// With the normalised position.
  WiredEvent<Vec2> onValueChanged;

private:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;
  bool CatchesPointer() const override { return true; }

  bool WantsDrag(Vec2 direction) const override;
  void OnGrab() override { velocity = Vec2(0); }
  void OnBeginDrag(const Pointer& pointer) override;
  void OnDrag(const Pointer& pointer) override;
  void OnEndDrag() override { dragging = false; }
  bool OnWheel(Vec2 notches) override;

  bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
  Rect BoundsOf(const RectTransform& part) const;
  /// How far the content is scrolled from showing its top-left, and how far it can be. Both are positive.
  Vec2 Offset() const;
  Vec2 Range() const;
  void SetOffset(Vec2 offset) const;
  void Coast(float seconds);
  void FollowScrollbar(float value);
  void Report();

  Ref<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;
  Ref<Scrollbar> scrollbar;

  Vec2 velocity{0};
  bool dragging = false;
  Vec2 dragStart{0};
  Vec2 offsetAtDragStart{0};
  Vec2 reported{0, 1};
  bool reporting = false;

  ENGINE_TYPE(ScrollView);
};

} // namespace Engine
