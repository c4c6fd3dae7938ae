#pragma once

#include "engine/base/Math.h"
#include "engine/content/Asset.h"

namespace Engine {

class Sprite;

/// A look that several renderers share, so that a change shows on all of them.
class Material final : public Asset {
public:
  /// What multiplies a mesh's own colours.
  Color Tint() const;

  /// "blend", "opacity" or "glow". Another name is harmless and reads as 0.
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);

  Color color;
  /// The tint goes from `color` to this as `blend` goes from 0 to 1.
  Color secondColor;
  float blend = 0;
  float opacity = 1;
  /// 1 ignores the light.
  float glow = 0;
  /// Painted over each part from the front, or from above on a flat one. `Sprite::FromTexture` gives a writable one.
  std::shared_ptr<Sprite> picture;

private:
  ENGINE_TYPE(Material);
};

} // namespace Engine
