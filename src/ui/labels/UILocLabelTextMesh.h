#pragma once

#include "ui/labels/LabelRenderer.h"
#include "ui/labels/TextEffectSpans.h"
#include "ui/labels/UILocLabelBase.h"

namespace Nimbrel::Localisation {

/// Which of a language's materials a label takes.
ENGINE_DEFINE_ENUM(FontStyles, Normal, Stroked, Underlined);

/// The usual label over the `Text` of its object. It can fade in character by character, and animates the spans that
/// its effect set knows.
class UILocLabelTextMesh final : public UILocLabelBase {
public:
  /// Throws when the object has none.
  Engine::Ref<Engine::Text> TextMesh() const { return renderer.Get(); }

  /// Takes the effects' tags out of `text`, in place, and records their spans.
  void ParseTextEffects(std::string& text);
  const std::vector<TextEffect>& TextEffects() const { return textEffects; }

  bool IsTextInitialised() const override { return isInitialised; }
  int CharacterCount() const override;
  Engine::Color TextColour() const override;
  void SetTextColour(Engine::Color colour) override;
  Engine::TextSpacing Spacing() const override;
  void SetSpacing(const Engine::TextSpacing& value) override;
  CulledTextStates CulledTextState() const override;
  CulledTextResolutionChart GetCulledTextResolutionChart() const override;

private:
  void Init() override;
  void SetTextContent(const std::string& text, bool shouldRenderRightToLeft) override;
  void ForceTextExpansion() override;
  void ApplyFontOverride() override;
  void Update() override;
  void InitialiseTextFadeIn() override;
  void UpdateTextFadeInAmount(float amount) override;
  void ShowFullTextFadeIn() override;

  FontStyles translatedFontStyle = FontStyles::Stroked;
  std::vector<TextEffect> textEffects;
  /// The text as it was last given to the mesh, kept for its room.
  std::string content;
  int visibleCharacterCount = 0;
  LabelRenderer renderer{*this};
  bool isInitialised = false;

  ENGINE_TYPE(UILocLabelTextMesh);
};

} // namespace Nimbrel::Localisation
