#pragma once

#include "engine/reflect/Enum.h"
#include "engine/scene/Component.h"

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace Kivo4 {

/// Plays and fades a list of clips on its object's `AudioSource`.
class SoundTrigger : public Engine::Component {
public:
  enum class UnlimitedType { Restart, Overlap };
  ENGINE_NESTED_ENUM(UnlimitedType, Restart, Overlap);

  /// Unless it is unlimited, these do nothing while a clip plays.
  void Play() { Play(0); }
  void Play(float index);
  void PlayRandom();
  void PlayNext();
  void Stop();

  void FadeIn();
  void FadeOut();
  void FadeOutAndStop();
  void FadeInAndPlay() { FadeIn(0); }
  void FadeIn(float index);
  void FadeNextIn();
  void FadeRandomIn();

private:
  Engine::Ref<Engine::AudioSource> Source() const;
  void PlayClip(const std::shared_ptr<Engine::AudioClip>& clip);
  Engine::Routine AwaitEnd();
  Engine::Routine Fade(float from, float to, bool thenStop = false);

  std::vector<std::shared_ptr<Engine::AudioClip>> clips;
  float fadeDuration = 0.5f;
  bool unlimited = false;
  UnlimitedType unlimitedType = UnlimitedType::Restart;
  /// Each clip is followed by the next.
  bool loop = false;

  /// Runs for as long as a play does.
  Engine::RoutineHandle playing;

  ENGINE_TYPE(SoundTrigger);
};

} // namespace Kivo4
