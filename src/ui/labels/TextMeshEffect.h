#pragma once

#include "engine/content/Asset.h"
#include "ui/labels/UILocLabelBase.h"

namespace Engine {
struct TextCharacter;
}

namespace Nimbrel::Localisation {

/// What becomes of the characters between "{code}" and "{/code}" in a label's text.
class TextMeshEffect : public Engine::Asset {
public:
  using Characters = std::span<Engine::TextCharacter>;

  /// A fragment of a regular expression.
  const std::string& Code() const { return code; }
  bool Bold() const { return bold; }
  bool Italic() const { return italic; }
  bool OverrideFadeInSpeed() const { return overrideFadeInSpeed; }
  UILocLabelBase::FadeInSpeeds FadeInSpeeed() const { return fadeInSpeed; }

  /// Called each frame with all the label's characters, for those in `[start, end)`.
  virtual void ApplyEffect(Characters characters, int start, int end) const = 0;
  /// Unless this is empty, it takes the place of an opening marker that has no closing one.
  virtual std::string ReplacementString() const { return ""; }

  static Engine::Color SetColourAlphaOnly(Engine::Color colour, std::uint8_t alpha);
  static Engine::Color SetColourAlphaOnly(Engine::Color colour, Engine::Color colourToTakeAlphaFrom);

private:
  std::string code;
  bool bold = false;
  bool italic = false;
  bool overrideFadeInSpeed = false;
  UILocLabelBase::FadeInSpeeds fadeInSpeed = UILocLabelBase::FadeInSpeeds::Normal;

  ENGINE_TYPE(TextMeshEffect);
};

/// For bold, italic or a fade-in speed alone.
class SimpleTextMeshEffect final : public TextMeshEffect {
public:
  void ApplyEffect(Characters /*characters*/, int /*start*/, int /*end*/) const override {}

private:
  ENGINE_TYPE(SimpleTextMeshEffect);
};

class ColourTextMeshEffect : public TextMeshEffect {
public:
  void ApplyEffect(Characters characters, int start, int end) const override;

private:
  Engine::Color colour;

  ENGINE_TYPE(ColourTextMeshEffect);
};

class ShakeTextMeshEffect final : public ColourTextMeshEffect {
public:
  void ApplyEffect(Characters characters, int start, int end) const override;

private:
  float shakeFrequency = 0;
  float shakeAmplitude = 0;
  float baseScale = 1;
  float scaleShakeFrequency = 0;
  float scaleShakeAmplitude = 0;

  ENGINE_TYPE(ShakeTextMeshEffect);
};

/// Scales about the text's origin, and then again about each character's centre.
class TextSizeMeshEffect final : public TextMeshEffect {
public:
  void ApplyEffect(Characters characters, int start, int end) const override;

private:
  float textScale = 1;
  Engine::Color textColour{0.22745098f, 0.24705882f, 0.34117648f, 1};

  ENGINE_TYPE(TextSizeMeshEffect);
};

/// The effects that a label understands, and its fade-in speeds.
class TextMeshEffectSet final : public Engine::Asset {
public:
  float SlowFadeInSpeed = UILocLabelBase::SlowFadeInSpeed;
  float NormalFadeInSpeed = UILocLabelBase::NormalFadeInSpeed;
  float FastFadeInSpeed = UILocLabelBase::FastFadeInSpeed;
  std::vector<std::shared_ptr<TextMeshEffect>> Effects;

private:
  ENGINE_TYPE(TextMeshEffectSet);
};

} // namespace Nimbrel::Localisation
