/*
 * Shows text that carries effect tags and animates it character by character. `SetTextContent`
 * takes the tags out, keeps their spans in `textEffects` and gives the mesh what remains. Each
 * frame `Update` runs the effects over those spans, lets them choose the fade-in speed, and passes
 * that speed to the base class. The fade-in hooks then turn progress from 0 to 1 into an opacity
 * for each character.
 */
#include "ui/labels/UILocLabelTextMesh.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/canvas/Text.h"
#include "engine/reflect/Register.h"
#include "ui/labels/TextMeshEffect.h"
#include "ui/localisation/LocFontStyles.h"

using namespace Engine;

namespace Nimbrel::Localisation {
namespace {

/// How far ahead of and behind the fade-in's front a character is partly shown, as a part of the whole text.
constexpr float FadeHalfWidth = 0.05f;

} // namespace

ENGINE_REGISTER(UILocLabelTextMesh, type) {
  type.Base<UILocLabelBase>().Field("translatedFontStyle", &UILocLabelTextMesh::translatedFontStyle);
}

void UILocLabelTextMesh::Init() {
  isInitialised = static_cast<bool>(TextMesh());
}

int UILocLabelTextMesh::CharacterCount() const {
  return static_cast<int>(Engine::CharacterCount(TextMesh()->GetText()));
}

Color UILocLabelTextMesh::TextColour() const {
  return TextMesh()->GetColor();
}

void UILocLabelTextMesh::SetTextColour(Color colour) {
  TextMesh()->SetColor(colour);
}

// Spacing is read from and written to the mesh itself, not the field that the base class keeps for
// it.
TextSpacing UILocLabelTextMesh::Spacing() const {
  return TextMesh()->Spacing();
}

void UILocLabelTextMesh::SetSpacing(const TextSpacing& value) {
  TextMesh()->SetSpacing(value);
}

void UILocLabelTextMesh::SetTextContent(const std::string& text, bool shouldRenderRightToLeft) {
  if (!LocaliseText())
    return;
  content.assign(text);
  // The tags must come out before the upper-casing, which would change their names before they are
  // matched, and before the mesh gets the text, which would show them.
  ParseTextEffects(content);
  if (forceUpperCase)
    content = ToUpper(content);
  TextMesh()->SetText(content);
  TextMesh()->SetRightToLeft(shouldRenderRightToLeft);
  TextMesh()->ResetCharacters();
}

void UILocLabelTextMesh::ParseTextEffects(std::string& text) {
  if (textMeshEffects)
    textEffects = ExtractTextEffects(text, textMeshEffects->Effects);
  // A brace that is still there is only reported: the text goes to the mesh with it. Without an
  // effect set nothing is extracted, so any opening brace leads here.
  if (Contains(text, "{"))
    Log::Warning("May not have successfully replaced all text tags in text: {}, using {} effects on {}", text,
                 textMeshEffects ? textMeshEffects->Effects.size() : 0, Name());
}

void UILocLabelTextMesh::ForceTextExpansion() {
  // Wrapping stays on, so lines keep to the width of the box and the excess runs out below it.
  TextMesh()->SetWraps(true);
  TextMesh()->SetOverflow(TextOverflow::Overflow);
}

void UILocLabelTextMesh::ApplyFontOverride() {
  const RichTextLocFontInfo* info = LocManager::Fonts().GetTextMeshLocDisplayStyleInfoOrDefault(assignedFontStyle);
  if (!info)
    return renderer.OverrideFont(nullptr);
  // The order must follow `FontStyles`, whose value is the index: `Stroked` is 1 and takes the
  // second entry.
  const std::array materials{&info->normalMaterial, &info->strokedMaterial, &info->underlinedMaterial};
  renderer.OverrideFont(info->font.RuntimeAsset(), info->richTextFontSizePercentage,
                        At(materials, static_cast<int>(translatedFontStyle))->RuntimeAsset());
}

void UILocLabelTextMesh::Update() {
  float speed = TextFadeInSpeed();
  if (!textEffects.empty()) {
    const std::span<TextCharacter> characters = TextMesh()->EditCharacters();
    // The front is the index that the fade-in has reached: an amount of 0.5 over 40 characters
    // gives 20.
    const auto front = static_cast<int>(std::nearbyint(FadeInAmount() * static_cast<float>(characters.size())));
    for (const TextEffect& span : textEffects) {
      span.Effect->ApplyEffect(characters, span.StartCharacterIndex, span.EndCharacterIndex);
      // Both ends of a span count as inside. Where several overriding spans hold the front, the
      // last in the list decides the speed.
      if (span.Effect->OverrideFadeInSpeed() && span.StartCharacterIndex <= front && front <= span.EndCharacterIndex)
        speed = GetFadeInSpeed(span.Effect->FadeInSpeeed());
    }
  }
  UpdateTextFadeIn(speed);
}

void UILocLabelTextMesh::InitialiseTextFadeIn() {
  // Starting from zero lets `OnCharacterFadeIn` be raised again from the first character; an old
  // count would keep it silent until the new text had passed it.
  visibleCharacterCount = 0;
  // No step would ever bring the characters back at that speed.
  const float opacity = FadeInSpeed() == FadeInSpeeds::Instant ? 1 : 0;
  for (TextCharacter& character : TextMesh()->EditCharacters())
    character.opacity = opacity;
}

void UILocLabelTextMesh::UpdateTextFadeInAmount(float amount) {
  const bool typewriter = FadeInType() == FadeInTypes::Typewriter;
  if (!typewriter && FadeInType() != FadeInTypes::Fade)
    throw InvalidOperationException("Invalid fade in type: " + EnumName(FadeInType()));

  const std::span<TextCharacter> characters = TextMesh()->EditCharacters();
  int reached = 0;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    // Characters are spread evenly from 0 to 1, so five of them sit at 0, 0.25, 0.5, 0.75 and 1.
    // Treating the first one apart also avoids dividing by zero when it is the only one.
    const float position = i == 0 ? 0 : static_cast<float>(i) / static_cast<float>(characters.size() - 1);
    reached += position < amount;
    // The typewriter shows a character once the amount has passed its position, so none at amount
    // 0 and the first two of five at 0.5. A fade ramps instead: at position 0.5 the opacity goes
    // from 0 at amount 0.45 to 1 at 0.55. Clamping keeps the ramps of the first and last
    // characters within 0 to 1.
    characters[i].opacity =
        typewriter ? static_cast<float>(position < amount)
                   : InverseLerp(Clamp01(position - FadeHalfWidth), Clamp01(position + FadeHalfWidth), amount);
  }
  // Going from three characters to six in one step raises the event once, and an amount that moves
  // back raises nothing.
  if (typewriter && reached > visibleCharacterCount) {
    visibleCharacterCount = reached;
    OnCharacterFadeIn();
  }
}

void UILocLabelTextMesh::ShowFullTextFadeIn() {
  TextMesh()->ResetCharacters();
}

UILocLabelBase::CulledTextStates UILocLabelTextMesh::CulledTextState() const {
  // A negative index means that the whole text fits.
  return TextMesh()->FirstOverflowIndex() >= 0 ? CulledTextStates::HasCulledText : CulledTextStates::HasNoCulledText;
}

UILocLabelBase::CulledTextResolutionChart UILocLabelTextMesh::GetCulledTextResolutionChart() const {
  CulledTextResolutionChart chart = UILocLabelBase::GetCulledTextResolutionChart();
  const TextLayout& layout = TextMesh()->GetLayout();
  if (layout.firstOverflow < 0)
    return chart;

  const std::string& text = chart.fullTextToBeDisplayed;
  chart.textThatWasDisplayed = Substring(text, 0, layout.characters[layout.firstOverflow].sourceIndex);
  // The cut moves back to the last space or line break, so that no word is split. If "One two
  // three" overflows at index 9, "One two t" was displayed, this round gets "One two" and the next
  // gets "three"; the space goes to neither. With no gap to cut at, this round is empty and the
  // whole text waits for the next.
  const std::size_t gap = chart.textThatWasDisplayed.find_last_of(" \n");
  chart.suggestedTextToDisplayThisRound = gap == std::string::npos ? "" : text.substr(0, gap);
  chart.suggestedTextToDisplayNextRound = gap == std::string::npos ? text : text.substr(gap + 1);
  return chart;
}

} // namespace Nimbrel::Localisation
