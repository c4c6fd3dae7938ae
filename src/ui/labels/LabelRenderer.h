#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Font;
class Text;
class TextMaterial;
} // namespace Engine

namespace Nimbrel::Localisation {

/// The `Text` beside a label, and the look that it had before a language's font took its place.
class LabelRenderer {
public:
  explicit LabelRenderer(const Engine::Component& label) : label(label) {}

  /// Throws when the label's object has none.
  Engine::Ref<Engine::Text> Get() const;

  /// Without a font the authored look comes back, and without a material the present one stays.
  void OverrideFont(std::shared_ptr<Engine::Font> font, float sizeFactor = 1,
                    std::shared_ptr<Engine::TextMaterial> material = {});

private:
  struct Look {
    std::shared_ptr<Engine::Font> font;
    float size = 0;
    std::shared_ptr<Engine::TextMaterial> material;
  };

  const Engine::Component& label;
  mutable Engine::Ref<Engine::Text> text;
  std::optional<Look> original;
};

} // namespace Nimbrel::Localisation
