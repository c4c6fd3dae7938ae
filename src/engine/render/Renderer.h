#pragma once

#include "engine/scene/Component.h"

namespace Engine {

class Texture;
class View;

/// Something in the world that cameras draw while it is enabled.
class Renderer : public Component {
public:
  /// Multiplies its own colours.
  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }

  /// Adds its looks to what one camera sees.
  virtual void Collect(View& view) = 0;
  /// Whether what it adds may be painted from the texture, such as another camera's target.
  virtual bool Samples(const Texture&) const { return false; }
  /// How much larger than it is now its object's own motion will make it, such as a pulse: its picture is made at the
  /// largest size it is drawn at, and not again as it grows.
  float Swelling() const { return swelling; }
  void SetSwelling(float value) { swelling = value; }

protected:
  void OnEnable() override;
  void OnDisable() override;

  Color color;
  /// Among see-through things a higher one is drawn later, whatever the distance.
  int sortingOrder = 0;
  float swelling = 1;

private:
  ENGINE_TYPE(Renderer);
};

} // namespace Engine
