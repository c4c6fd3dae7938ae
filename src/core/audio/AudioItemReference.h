#pragma once

#include "engine/reflect/Record.h"

namespace Engine {
struct AudioCategory;
struct AudioItem;
} // namespace Engine

namespace Kivo4 {

/// Names a cue. In content it may be written "Category/Cue". One that lacks either name is silent.
struct AudioItemReference {
  std::string AudioCategory;
  std::string AudioClip;

  bool IsValid() const { return !AudioCategory.empty() && !AudioClip.empty(); }
  void PlayClipIfValid() const;
  void StopClipIfValid(float fadeTime) const;
  /// Null for an unknown name.
  Engine::AudioItem* GetAudioItem() const;
  Engine::AudioCategory* GetAudioCategory() const;

  void ReadJson(const Engine::JsonReader& reader);
  ENGINE_RECORD(AudioCategory, AudioClip);
};

} // namespace Kivo4
