#pragma once

#include "engine/canvas/Widget.h"

namespace Engine {

/// Scales its object evenly, so that its rectangle just fits inside its parent's or just covers it.
class ScaleToFit final : public Widget {
private:
  void OnEnable() override;
  void OnLateUpdate() override;

  bool cover = false;
  float maxScale = 100;

  ENGINE_TYPE(ScaleToFit);
};

} // namespace Engine
