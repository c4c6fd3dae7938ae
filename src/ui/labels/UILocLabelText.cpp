/*
 * Puts a label's text, colour and language font into a plain `Text` component, which it reaches
 * through `renderer` each time. The text arrives through `SetTextContent`, and the fade-in hooks
 * of the base class stay empty here.
 */
#include "ui/labels/UILocLabelText.h"

#include "engine/base/Strings.h"
#include "engine/canvas/Text.h"
#include "engine/reflect/Register.h"
#include "ui/localisation/LocFontStyles.h"

using namespace Engine;

namespace Nimbrel::Localisation {

ENGINE_REGISTER(UILocLabelText, type) {
  type.Base<UILocLabelBase>();
}

void UILocLabelText::Init() {
  isInitialised = static_cast<bool>(TextLabel());
}

int UILocLabelText::CharacterCount() const {
  return static_cast<int>(Engine::CharacterCount(TextLabel()->GetText()));
}

Color UILocLabelText::TextColour() const {
  return TextLabel()->GetColor();
}

void UILocLabelText::SetTextColour(Color colour) {
  TextLabel()->SetColor(colour);
}

void UILocLabelText::SetTextContent(const std::string& text, bool /*shouldRenderRightToLeft*/) {
  // With localisation off, the component keeps the text it already has.
  if (LocaliseText())
    TextLabel()->SetText(forceUpperCase ? ToUpper(text) : text);
}

void UILocLabelText::ForceTextExpansion() {
  // Without wrapping, a long line runs on past the side of the box.
  TextLabel()->SetWraps(false);
  TextLabel()->SetOverflow(TextOverflow::Overflow);
}

void UILocLabelText::ApplyFontOverride() {
  // The lookup has already tried its fallbacks, so null means that none of them names a font.
  if (const StandardLocFontInfo* info = LocManager::Fonts().GetTextLocDisplayStyleInfoOrDefault(assignedFontStyle))
    renderer.OverrideFont(info->font.RuntimeAsset(), info->fontSizePercentage);
  else
    renderer.OverrideFont(nullptr);
}

} // namespace Nimbrel::Localisation
