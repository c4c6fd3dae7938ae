/*
 * Brings a label's text from an ID, or from a direct string, to the subclass that shows it. The
 * setters store their input and call Refresh, which prepares the text component, applies the font,
 * looks the text up and passes it to SetTextContent. The fade-in runs beside this: RewindFadeIn
 * starts it again for each new content, and UpdateTextFadeIn moves it on until all the text is
 * shown. `textUsageType` records which source is in force, so that a refresh does not replace a
 * direct text with a localised one.
 */
#include "ui/labels/UILocLabelBase.h"

#include "engine/base/Strings.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/Register.h"
#include "ui/labels/TextMeshEffect.h"
#include "ui/localisation/LocManager.h"
#include "ui/localisation/LocalisationOverrides.h"

using namespace Engine;

namespace Nimbrel::Localisation {
namespace {

/// Two lists that are both absent match too, so that a label set again to the same text is not laid out again.
template <class List> bool DoArraysHaveMatchingContents(const std::optional<List>& a, const std::optional<List>& b) {
  return a == b;
}

} // namespace

ENGINE_REGISTER(UILocLabelBase, type) {
  type.Base<Component>()
      .Field("localiseText", &UILocLabelBase::localiseText)
      .Field("id", &UILocLabelBase::assignedLocHashId)
      .Field("assignedFontStyle", &UILocLabelBase::assignedFontStyle)
      .Field("locSubstituteStrings", &UILocLabelBase::locSubstituteStrings)
      .Field("highlightedTextColours", &UILocLabelBase::highlightedTextColours)
      .Field("forceUpperCase", &UILocLabelBase::forceUpperCase)
      .Field("textMeshEffects", &UILocLabelBase::textMeshEffects)
      .Field("fadeInText", &UILocLabelBase::fadeInText)
      .Field("fadeInType", &UILocLabelBase::fadeInType)
      .Method("SetAssignedLocID", &UILocLabelBase::SetAssignedLocID)
      .Method("SetTextDirectly", &UILocLabelBase::SetTextDirectly)
      .Method("Refresh", &UILocLabelBase::Refresh);
}

void UILocLabelBase::OnCreate() {
  if (IsTextInitialised())
    return;
  Init();
  ApplyFontOverride();
}

void UILocLabelBase::Set(const LocStruct& text) {
  // The usage type is compared too, because a direct text leaves the old ID in place, and setting
  // that ID again must bring its text back.
  if (text.locId == assignedLocHashId && textUsageType == TextUsageTypes::IsUsingLocString &&
      DoArraysHaveMatchingContents(text.locSubstrings, locSubstituteStrings) &&
      DoArraysHaveMatchingContents(text.highlightedTextColours, highlightedTextColours))
    return;
  // Both lists must be stored before SetAssignedLocID, whose refresh already reads them.
  locSubstituteStrings = text.locSubstrings;
  highlightedTextColours = text.highlightedTextColours;
  SetAssignedLocID(text.locId);
}

void UILocLabelBase::Set(LocID id, std::vector<LocSubstring> substrings, LocStruct::Colours colours) {
  Set({id, std::move(substrings), std::move(colours)});
}

void UILocLabelBase::SetAssignedLocID(LocID id) {
  assignedLocHashId = id;
  textUsageType = TextUsageTypes::IsUsingLocString;
  Refresh();
}

void UILocLabelBase::SetSubstituteStrings(std::vector<LocSubstring> substrings) {
  // An absent list differs from an empty one, so a first call with an empty list still refreshes.
  if (locSubstituteStrings == substrings)
    return;
  locSubstituteStrings = std::move(substrings);
  Refresh();
}

void UILocLabelBase::SetHighlightedTextColours(std::vector<Color> colours) {
  if (highlightedTextColours == colours)
    return;
  highlightedTextColours = std::move(colours);
  Refresh();
}

void UILocLabelBase::SetTextDirectly(std::string text) {
  if (assignedText == text)
    return;
  assignedText = text;
  // Set before Refresh, which then does its preparations but leaves out the lookup. The content
  // follows once the text component is ready.
  textUsageType = TextUsageTypes::WasSetDirectly;
  Refresh();
  SetTextContent(text, false);
  RewindFadeIn();
}

void UILocLabelBase::Refresh() {
  if (!IsTextInitialised())
    Init();
  ApplyFontOverride();
  if (fadeInText)
    SetTextState(TextStates::FadingIn);
  if (textUsageType == TextUsageTypes::WasSetDirectly)
    return;

  if (assignedLocHashId.IsEmpty()) {
    resolved.clear();
    // The state is set without SetTextState, which would also clear `fadeInText`. A label that is
    // empty for now can thus still fade in its next text.
    textState = TextStates::AllTextShown;
  } else {
    Resolve();
  }
  assignedText = resolved;
  // In a right-to-left language, a text whose byte and character counts agree is plain ASCII and
  // keeps its left-to-right order. Four Hebrew letters are 4 characters in 8 bytes, and so are
  // turned.
  SetTextContent(resolved, LocManager::IsLanguageRightToLeft() && Engine::CharacterCount(resolved) != resolved.size());
  // Needed again after SetTextContent, since the rewind at the state change above still saw the
  // old text.
  RewindFadeIn();
}

void UILocLabelBase::Resolve() {
  resolving.locId = assignedLocHashId;
  resolving.locSubstrings = locSubstituteStrings;
  resolving.highlightedTextColours = highlightedTextColours;
  if (LocManager::TryGetTextViaLocHashID(resolving, resolved) == LocManager::LocStatus::Success)
    return;
  // After a failed lookup `resolved` is still used, here for the log. A development build then
  // goes on to show it, while other builds try English and fall back to an empty text.
  LocalisationOverrides::Debug::LogError("'" + Name() + "' => " + resolved);
  if (Platform::IsDevelopmentBuild())
    return ForceTextExpansion();
  if (LocManager::TryGetTextViaLocHashID(resolving, LocLanguages::English, resolved) != LocManager::LocStatus::Success)
    resolved.clear();
}

void UILocLabelBase::SetTextState(TextStates value) {
  textState = value;
  // The flag follows the state, so once a fade has ended, later refreshes show their text at once
  // until fading is asked for again.
  fadeInText = value == TextStates::FadingIn;
  if (fadeInText)
    return RewindFadeIn();
  ShowFullTextFadeIn();
  Update();
}

void UILocLabelBase::RewindFadeIn() {
  if (textState != TextStates::FadingIn)
    return;
  fadeInAmount = 0;
  InitialiseTextFadeIn();
}

float UILocLabelBase::GetFadeInSpeed(FadeInSpeeds speed) const {
  switch (speed) {
  case FadeInSpeeds::Fast: return textMeshEffects ? textMeshEffects->FastFadeInSpeed : FastFadeInSpeed;
  case FadeInSpeeds::Slow: return textMeshEffects ? textMeshEffects->SlowFadeInSpeed : SlowFadeInSpeed;
  // Instant arrives here as well, but UpdateTextFadeIn returns early for it, whatever the speed.
  default: return textMeshEffects ? textMeshEffects->NormalFadeInSpeed : NormalFadeInSpeed;
  }
}

void UILocLabelBase::UpdateTextFadeIn(float speed) {
  if (textState != TextStates::FadingIn || fadeInSpeed == FadeInSpeeds::Instant || fadeInAmount >= 1)
    return;
  const int count = CharacterCount();
  // The speed is in characters, so a longer text takes longer: 60 characters at a speed of 30 gain
  // 0.05 in a step of 0.1. An empty text is finished at once, which also avoids a division by
  // zero.
  fadeInAmount = count == 0 ? 1 : fadeInAmount + Time::Delta() * speed / static_cast<float>(count);
  // The amount may be above 1 on the last step, and it is passed on before the state changes.
  UpdateTextFadeInAmount(fadeInAmount);
  if (fadeInAmount >= 1)
    SetTextState(TextStates::AllTextShown);
}

UILocLabelBase::CulledTextResolutionChart UILocLabelBase::GetCulledTextResolutionChart() const {
  // A label that has not been given a text yet counts as empty.
  const std::string text = assignedText.value_or("");
  return {text, text, text, ""};
}

} // namespace Nimbrel::Localisation
