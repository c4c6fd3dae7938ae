#pragma once

#include "engine/base/Math.h"

namespace Engine {

/// Screen pixels from the bottom-left.
struct Pointer {
  Vec2 position;
  Vec2 pressPosition;
};

/// For components. A press goes to every enabled handler of one object: the one hit, or its nearest ancestor that has
/// any.
class IPressHandler {
public:
  virtual ~IPressHandler() = default;

  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}
  virtual void OnPointerDown(const Pointer& /*pointer*/) {}
  /// Also comes when the press is cancelled, or taken over by a drag of something else.
  virtual void OnPointerUp() {}
  /// After a press and a release on the same object.
  virtual void OnPointerClick(const Pointer& /*pointer*/) {}
};

/// For components. A drag or a turn of the wheel goes to the nearest one that wants its direction.
class IDragHandler {
public:
  virtual ~IDragHandler() = default;

  virtual bool WantsDrag(Vec2 /*direction*/) const { return true; }
  /// A press that may become its drag has begun.
  virtual void OnGrab() {}
  virtual void OnBeginDrag(const Pointer& /*pointer*/) {}
  /// In every frame of the drag.
  virtual void OnDrag(const Pointer& pointer) = 0;
  virtual void OnEndDrag() {}
  /// False passes it on.
  virtual bool OnWheel(Vec2 /*notches*/) { return false; }
};

} // namespace Engine
