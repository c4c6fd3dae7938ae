#pragma once

#include "engine/reflect/Enum.h"
#include "engine/scene/Component.h"

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace Kivo4 {

/// Music and effects for a scene that places it and wires its operations, played straight from clips.
class AudioManager : public Engine::Component {
public:
  using Clip = std::shared_ptr<Engine::AudioClip>;
  enum class AudioType {
    StartGame,
    Bounce,
    JumpDown,
    LandOnAmbulance,
    AmbulanceSiren,
    MovingStretcher,
    WinGame,
    LoseGame
  };
  ENGINE_NESTED_ENUM(AudioType, StartGame, Bounce, JumpDown, LandOnAmbulance, AmbulanceSiren, MovingStretcher, WinGame,
                     LoseGame);

  void PlaySFX(AudioType type);
  void PlaySFX(const Clip& clip) { PlaySFX(clip, false); }
  void PlaySFXOnLoop(const Clip& clip) { PlaySFX(clip, true); }
  /// Each effect gets a copy of `sfxSource`, which stays in the scene.
  void PlaySFX(const Clip& clip, bool loop);
  void PlayMainScore() const { PlayScore(mainScore); }
  void PlayMinigameScore() const { PlayScore(minigameScore); }

private:
  void PlayScore(const Clip& score) const;

  Engine::Ref<Engine::AudioSource> musicSource;
  Engine::Ref<Engine::AudioSource> sfxSource;
  Clip mainScore;
  Clip minigameScore;
  Clip startGameSFX;
  Clip bounceSFX;
  Clip winSFX;
  Clip loseSFX;
  Clip siren;
  Clip landOnAmbulance;
  std::string implementationNotes;

  ENGINE_TYPE(AudioManager);
};

} // namespace Kivo4
