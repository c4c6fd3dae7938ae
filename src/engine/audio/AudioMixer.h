#pragma once

#include "engine/content/Asset.h"

#include <map>
#include <optional>

namespace Engine {

/// Named levels in decibels. Every `AudioSource` plays through all levels of the mixer with the key `Main`; cues answer
/// to their category instead.
class AudioMixer final : public Asset {
public:
  static constexpr std::string_view Main = "MainMixer";
  /// This level and any lower is silence.
  static constexpr float Silence = -80;

  /// False for a parameter that the mixer does not have.
  bool SetFloat(std::string_view parameter, float decibels);
  std::optional<float> GetFloat(std::string_view parameter) const;
  float Gain() const;

private:
  std::map<std::string, float, std::less<>> parameters;

  ENGINE_TYPE(AudioMixer);
};

} // namespace Engine
