#pragma once

#include "engine/canvas/Widget.h"

namespace Engine {

/// Cuts what lies below its object to the upright box around its rectangle, for the eye and for the pointer.
class RectMask : public Widget {
public:
  static void Clip(const RectTransform& rect, CanvasState& state);

protected:
  void AffectChildren(CanvasState& state) override { Clip(GetRect(), state); }

private:
  ENGINE_TYPE(RectMask);
};

/// Also cuts it to the opaque part of the graphic on its object. Of nested ones, the outer cut only to their boxes.
class Mask final : public RectMask {
private:
  bool HidesGraphic() const override { return !showGraphic; }
  void AffectChildren(CanvasState& state) override;
  void OnDisable() override;

  bool showGraphic = true;
  /// The last shape handed to what it masks, handed again while it is the same, since paints tell masks apart by
  /// identity.
  std::shared_ptr<const AlphaMask> shown;

  ENGINE_TYPE(Mask);
};

} // namespace Engine
