#pragma once

#include "engine/scene/Component.h"
#include "engine/text/TextSpacing.h"
#include "ui/localisation/LocLanguages.h"
#include "ui/localisation/LocStruct.h"

namespace Nimbrel::Localisation {

class TextMeshEffectSet;

/// Keeps a text renderer filled with the text of an id in the current language, or with a plain text.
///
///     label->Set("Popups_Error"_loc, {reason});          "UILocLabelTextMesh": {"id": "Popups_Error_Title"}
class UILocLabelBase : public Engine::Component {
public:
  enum class FadeInTypes { Typewriter, Fade };
  ENGINE_NESTED_ENUM(FadeInTypes, Typewriter, Fade);
  enum class FadeInSpeeds { Normal, Slow, Fast, Instant };
  ENGINE_NESTED_ENUM(FadeInSpeeds, Normal, Slow, Fast, Instant);
  enum class TextStates { FadingIn, AllTextShown };
  enum class TextUsageTypes { IsUsingLocString, WasSetDirectly };
  enum class CulledTextStates { HasNoCulledText, HasCulledText };

  /// How to show a text that is too long for its box in two rounds.
  struct CulledTextResolutionChart {
    std::string fullTextToBeDisplayed;
    std::string textThatWasDisplayed;
    std::string suggestedTextToDisplayThisRound;
    std::string suggestedTextToDisplayNextRound;
  };

  /// In characters a second.
  static constexpr float SlowFadeInSpeed = 10;
  static constexpr float NormalFadeInSpeed = 50;
  static constexpr float FastFadeInSpeed = 90;

  void Set(const LocStruct& text);
  void Set(LocID id, std::vector<LocSubstring> substrings, LocStruct::Colours colours = {});
  /// For what is not localised: numbers and names. It lasts until the next `Set`.
  void SetTextDirectly(std::string text);

  LocID AssignedLocID() const { return assignedLocHashId; }
  /// Unlike `Set`, these three each leave the other two as they are.
  void SetAssignedLocID(LocID id);
  void SetSubstituteStrings(std::vector<LocSubstring> substrings);
  void SetHighlightedTextColours(std::vector<Engine::Color> colours);

  virtual void Refresh();

  /// While this is off the label writes nothing into its renderer.
  bool LocaliseText() const { return localiseText; }
  void SetLocaliseText(bool value) { localiseText = value; }
  TextUsageTypes TextUsageType() const { return textUsageType; }
  void SetTextUsageType(TextUsageTypes value) { textUsageType = value; }

  TextStates TextState() const { return textState; }
  /// Starts the fade-in, or skips to its end.
  void SetTextState(TextStates value);
  FadeInTypes FadeInType() const { return fadeInType; }
  void SetFadeInType(FadeInTypes value) { fadeInType = value; }
  FadeInSpeeds FadeInSpeed() const { return fadeInSpeed; }
  void SetFadeInSpeed(FadeInSpeeds value) { fadeInSpeed = value; }
  /// From 0 to 1.
  float FadeInAmount() const { return fadeInAmount; }
  void SetFadeInAmount(float value) { fadeInAmount = value; }
  float TextFadeInSpeed() const { return GetFadeInSpeed(fadeInSpeed); }
  float GetFadeInSpeed(FadeInSpeeds speed) const;

  virtual bool IsTextInitialised() const = 0;
  /// Markup included.
  virtual int CharacterCount() const = 0;
  virtual Engine::Color TextColour() const = 0;
  virtual void SetTextColour(Engine::Color colour) = 0;
  virtual Engine::TextSpacing Spacing() const { return spacing; }
  virtual void SetSpacing(const Engine::TextSpacing& value) { spacing = value; }
  virtual CulledTextStates CulledTextState() const { return CulledTextStates::HasNoCulledText; }
  virtual CulledTextResolutionChart GetCulledTextResolutionChart() const;

  /// In each frame in which a typewriter fade-in reveals more characters.
  Engine::Event<> OnCharacterFadeIn;

protected:
  void OnCreate() override;
  void OnEnable() override { Refresh(); }
  void OnStart() override { Refresh(); }

  virtual void Init() = 0;
  virtual void SetTextContent(const std::string& text, bool shouldRenderRightToLeft) = 0;
  /// Lets the text run past its box, so that a failure can be read in full.
  virtual void ForceTextExpansion() = 0;
  virtual void ApplyFontOverride() = 0;
  virtual void Update() { UpdateTextFadeIn(TextFadeInSpeed()); }
  virtual void UpdateTextFadeIn(float speed);
  virtual void InitialiseTextFadeIn() {}
  virtual void UpdateTextFadeInAmount(float /*amount*/) {}
  virtual void ShowFullTextFadeIn() {}

  LocalisationTextDisplayStyleTypes assignedFontStyle = LocalisationTextDisplayStyleTypes::Default;
  bool forceUpperCase = false;
  std::shared_ptr<TextMeshEffectSet> textMeshEffects;

private:
  void OnUpdate() final { Update(); }

  /// The text in the current language, with its substitutions and colours, into `resolved`, or else in English.
  void Resolve();
  void RewindFadeIn();

  bool localiseText = true;
  LocID assignedLocHashId;
  LocStruct::Substrings locSubstituteStrings;
  LocStruct::Colours highlightedTextColours;
  bool fadeInText = false;
  FadeInTypes fadeInType = FadeInTypes::Typewriter;
  FadeInSpeeds fadeInSpeed = FadeInSpeeds::Normal;
  float fadeInAmount = 0;
  TextStates textState = TextStates::AllTextShown;
  TextUsageTypes textUsageType = TextUsageTypes::IsUsingLocString;
  std::optional<std::string> assignedText = "";
  /// What `Resolve` last worked with and gave; they keep their room, so that a label whose substitutions change as it
  /// counts allocates nothing once it has shown its longest.
  LocStruct resolving;
  std::string resolved;
  Engine::TextSpacing spacing;

  ENGINE_TYPE(UILocLabelBase);
};

} // namespace Nimbrel::Localisation
