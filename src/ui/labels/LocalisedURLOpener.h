#pragma once

#include "ui/labels/UILocLabelBase.h"

namespace Nimbrel::Localisation {

/// A label that shows nothing: its text is a web address.
class LocalisedURLOpener final : public UILocLabelBase {
public:
  /// Anything but an http or https address is refused.
  void OpenURL() const;

  bool IsTextInitialised() const override { return true; }
  int CharacterCount() const override;
  Engine::Color TextColour() const override { return Engine::Color::White(); }
  void SetTextColour(Engine::Color /*colour*/) override {}

private:
  void Init() override {}
  void SetTextContent(const std::string& text, bool shouldRenderRightToLeft) override;
  void ForceTextExpansion() override {}
  void ApplyFontOverride() override {}

  std::string fallbackUrlToOpen;
  std::string urlToOpen;

  ENGINE_TYPE(LocalisedURLOpener);
};

} // namespace Nimbrel::Localisation
