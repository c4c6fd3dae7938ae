/*
 * Finds the label's Text on first use and swaps its font, size and material, keeping the authored
 * look for the way back.
 */
#include "ui/labels/LabelRenderer.h"

#include "engine/canvas/Text.h"

using namespace Engine;

namespace Nimbrel::Localisation {

Ref<Text> LabelRenderer::Get() const {
  if (!text && !(text = label.GetComponent<Text>()))
    throw Exception("Could not find Text component attached to '" + label.Name() + "'");
  return text;
}

void LabelRenderer::OverrideFont(std::shared_ptr<Font> font, float sizeFactor, std::shared_ptr<TextMaterial> material) {
  if (!font && !original)
    return;
  Text& renderer = *Get();
  // Saved only when no override is in force, so a second font in a row does not replace the
  // authored look.
  if (!original)
    original = Look{renderer.GetFont(), renderer.FontSize(), renderer.GetMaterial()};

  // The size comes from the saved look, so repeated overrides do not compound: 30 at a factor of
  // 0.85 is 25.5, cut to 25. Restoring empties `original`, and the next override saves afresh.
  const Look look =
      font ? Look{font, std::trunc(original->size * sizeFactor), material ? material : renderer.GetMaterial()}
           : *std::exchange(original, std::nullopt);
  renderer.SetFont(look.font);
  renderer.SetFontSize(look.size);
  renderer.SetMaterial(look.material);
}

} // namespace Nimbrel::Localisation
