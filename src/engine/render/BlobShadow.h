#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

/// A soft spot on level ground below something that moves, smaller and fainter the higher that is.
class BlobShadow final : public Renderer {
public:
  void Collect(View& view) override;

private:
  /// Its diameter, before the object's scale.
  float size = 1;
  /// The ground's height in the world; unless given, that of the object's parent.
  std::optional<float> groundY;
  /// At this height above the ground the shadow is gone.
  float reach = 8;

  ENGINE_TYPE(BlobShadow);
};

} // namespace Engine
