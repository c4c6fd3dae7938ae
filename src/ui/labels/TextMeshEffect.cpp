/*
 * Changes the colour and the corner positions of a label's characters, over the range that each
 * effect is given. The effects share ForEachVisible for the range and Recolour for the colour.
 * Those that move characters rebuild `vertices` from the untouched `corners`, so nothing builds up
 * from frame to frame, and where two of them cover one character the later call decides its shape.
 */
#include "ui/labels/TextMeshEffect.h"

#include "engine/reflect/Register.h"
#include "engine/text/TextMesh.h"

#include <glm/gtc/noise.hpp>

using namespace Engine;

namespace Nimbrel::Localisation {
namespace {

/// Far enough apart in the noise for each character, and each axis, to move on its own.
constexpr float SeedPerCharacter = 100;
// Added to the seed for vertical movement, so that a character does not simply slide along a
// diagonal.
constexpr float VerticalSeedOffset = 2000;

/// From -1 to 1.
float Noise(float time, float seed) {
  return glm::perlin(Vec2(time, seed));
}

// The range is cut to the characters that exist, so a negative start or an end past the text does
// no harm. The index passed on counts from the label's first character, not from the span's.
void ForEachVisible(TextMeshEffect::Characters characters, int start, int end,
                    FunctionRef<void(TextCharacter&, int)> visit) {
  for (int index = std::max(start, 0); index < end && index < std::ssize(characters); ++index)
    if (characters[index].visible)
      visit(characters[index], index);
}

void Recolour(TextCharacter& character, Color colour) {
  // Only the colour changes, and the character's present alpha is kept. A character without a
  // colour of its own takes the alpha of white.
  character.color = TextMeshEffect::SetColourAlphaOnly(colour, character.color.value_or(Color::White()));
}

Vec2 Centre(const Quad& quad) {
  return (quad[0] + quad[1] + quad[2] + quad[3]) / 4.0f;
}

// A factor of 1 changes nothing, and 0 draws all corners onto the pivot. With the pivot at x = 10
// and a factor of 0.5, a corner at x = 14 moves to 12.
Quad ScaleRelativePivot(Quad quad, Vec2 pivot, float scaleFactor) {
  for (Vec2& point : quad)
    point = pivot + (point - pivot) * scaleFactor;
  return quad;
}

} // namespace

ENGINE_REGISTER(TextMeshEffect, type) {
  type.Base<Asset>()
      .Field("code", &TextMeshEffect::code)
      .Field("bold", &TextMeshEffect::bold)
      .Field("italic", &TextMeshEffect::italic)
      .Field("overrideFadeInSpeed", &TextMeshEffect::overrideFadeInSpeed)
      .Field("fadeInSpeed", &TextMeshEffect::fadeInSpeed);
}

Color TextMeshEffect::SetColourAlphaOnly(Color colour, std::uint8_t alpha) {
  // The cast comes before the division, since whole numbers would give 0 for any alpha below 255.
  // An alpha of 51 becomes 0.2.
  return colour.WithAlpha(static_cast<float>(alpha) / 255);
}

Color TextMeshEffect::SetColourAlphaOnly(Color colour, Color colourToTakeAlphaFrom) {
  return colour.WithAlpha(colourToTakeAlphaFrom.a);
}

ENGINE_REGISTER(SimpleTextMeshEffect, type) {
  type.Base<TextMeshEffect>();
}

ENGINE_REGISTER(ColourTextMeshEffect, type) {
  type.Base<TextMeshEffect>().Field("colour", &ColourTextMeshEffect::colour);
}

void ColourTextMeshEffect::ApplyEffect(Characters characters, int start, int end) const {
  ForEachVisible(characters, start, end, [this](TextCharacter& character, int) { Recolour(character, colour); });
}

ENGINE_REGISTER(ShakeTextMeshEffect, type) {
  type.Base<ColourTextMeshEffect>()
      .Field("shakeFrequency", &ShakeTextMeshEffect::shakeFrequency)
      .Field("shakeAmplitude", &ShakeTextMeshEffect::shakeAmplitude)
      .Field("baseScale", &ShakeTextMeshEffect::baseScale)
      .Field("scaleShakeFrequency", &ShakeTextMeshEffect::scaleShakeFrequency)
      .Field("scaleShakeAmplitude", &ShakeTextMeshEffect::scaleShakeAmplitude);
}

void ShakeTextMeshEffect::ApplyEffect(Characters characters, int start, int end) const {
  // The inherited colour is applied first, and the movement below leaves it alone.
  ColourTextMeshEffect::ApplyEffect(characters, start, end);
  const auto time = static_cast<float>(Time::Now());
  ForEachVisible(characters, start, end, [&](TextCharacter& character, int index) {
    const float seed = SeedPerCharacter * static_cast<float>(index);
    // At a frequency of 0 the noise is read at whole coordinates, where Perlin noise is 0, so the
    // character stays in place.
    const Vec2 shake(Noise(time * shakeFrequency, seed), Noise(time * shakeFrequency, seed + VerticalSeedOffset));
    // The scale swings around `baseScale`: 1 with an amplitude of 0.2 stays between 0.8 and 1.2.
    const float scale = baseScale + scaleShakeAmplitude * Noise(time * scaleShakeFrequency, seed);
    // Scaling goes first, about the centre of the unmoved corners, so the shift below is not
    // scaled with it.
    character.vertices = ScaleRelativePivot(character.corners, Centre(character.corners), scale);
    for (Vec2& vertex : character.vertices)
      vertex += shakeAmplitude * shake;
  });
}

ENGINE_REGISTER(TextSizeMeshEffect, type) {
  type.Base<TextMeshEffect>()
      .Field("textScale", &TextSizeMeshEffect::textScale)
      .Field("textColour", &TextSizeMeshEffect::textColour);
}

void TextSizeMeshEffect::ApplyEffect(Characters characters, int start, int end) const {
  ForEachVisible(characters, start, end, [this](TextCharacter& character, int) {
    const Quad scaled = ScaleRelativePivot(character.corners, Vec2(0), textScale);
    // The size changes by the square of `textScale`, the position by `textScale` once. At 0.5, a
    // character 8 wide and centred at 20 becomes 4 wide at 10, and then 2 wide at 10.
    character.vertices = ScaleRelativePivot(scaled, Centre(scaled), textScale);
    Recolour(character, textColour);
  });
}

ENGINE_REGISTER(TextMeshEffectSet, type) {
  type.Base<Asset>()
      .Field("SlowFadeInSpeed", &TextMeshEffectSet::SlowFadeInSpeed)
      .Field("NormalFadeInSpeed", &TextMeshEffectSet::NormalFadeInSpeed)
      .Field("FastFadeInSpeed", &TextMeshEffectSet::FastFadeInSpeed)
      .Field("Effects", &TextMeshEffectSet::Effects);
}

} // namespace Nimbrel::Localisation
