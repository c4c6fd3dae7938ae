#pragma once

#include "ui/labels/LabelRenderer.h"
#include "ui/labels/UILocLabelBase.h"

namespace Nimbrel::Localisation {

/// The plain label over the `Text` of its object: no effects, and no fading.
class UILocLabelText final : public UILocLabelBase {
public:
  /// Throws when the object has none.
  Engine::Ref<Engine::Text> TextLabel() const { return renderer.Get(); }

  bool IsTextInitialised() const override { return isInitialised; }
  int CharacterCount() const override;
  Engine::Color TextColour() const override;
  void SetTextColour(Engine::Color colour) override;

private:
  void Init() override;
  void SetTextContent(const std::string& text, bool shouldRenderRightToLeft) override;
  void ForceTextExpansion() override;
  void ApplyFontOverride() override;

  LabelRenderer renderer{*this};
  bool isInitialised = false;

  ENGINE_TYPE(UILocLabelText);
};

} // namespace Nimbrel::Localisation
