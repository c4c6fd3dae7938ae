#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/content/Asset.h"
#include "engine/reflect/Record.h"

namespace Engine {

/// What a cue sounds like. In content it may be just the key of its clip.
struct AudioItem {
  /// The key of its clip; by default its own name.
  std::string clip;
  float volume = 1;
  /// In semitones, as is the range that each play adds to it either way.
  float pitchShift = 0;
  float randomPitch = 0;
  bool loop = false;
  float fadeIn = 0;
  /// Unless it loops, a play this soon after the last is dropped.
  float minInterval = 0.03f;
  /// One more ends the oldest.
  int maxInstances = 4;

  /// These two come from its place in the bank.
  std::string name;
  std::string category;

  void ReadJson(const JsonReader& reader);
  ENGINE_RECORD(clip, volume, pitchShift, randomPitch, loop, fadeIn, minInterval, maxInstances);
};

/// Cues by category and name. `Audio` knows those of every bank with the label `Label`.
class AudioBank final : public Asset {
public:
  static constexpr std::string_view Label = "AudioBank";

  OrderedMap<std::string, OrderedMap<std::string, AudioItem>> categories;

private:
  ENGINE_TYPE(AudioBank);
};

} // namespace Engine
