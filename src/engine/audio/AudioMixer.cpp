/*
 * Keeps named decibel levels, of which SetFloat changes those present but adds none, and folds
 * them into one linear factor.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/reflect/Register.h"

namespace Engine {

ENGINE_REGISTER(AudioMixer, type) {
  type.Base<Asset>().Field("parameters", &AudioMixer::parameters);
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  const auto found = parameters.find(parameter);
  if (found != parameters.end())
    found->second = decibels;
  return found != parameters.end();
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
  const auto found = parameters.find(parameter);
  return found == parameters.end() ? std::nullopt : std::optional(found->second);
}

// Levels of -20 and -40 multiply as 0.1 * 0.01 to 0.001. A single silent one makes the product 0;
// an empty mixer gives 1.
float AudioMixer::Gain() const {
  float gain = 1;
  for (const auto& [name, decibels] : parameters)
    gain *= decibels > Silence ? std::pow(10.0f, decibels / 20) : 0;
  return gain;
}

} // namespace Engine
