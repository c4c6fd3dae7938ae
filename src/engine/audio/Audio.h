#pragma once

#include "engine/audio/AudioObject.h"
#include "engine/base/Delegate.h"
#include "engine/base/Random.h"
#include "engine/scene/System.h"

#include <map>

namespace Engine {

class AudioMixer;
/// In AudioBank.h.
struct AudioItem;

struct AudioCategory {
  std::string name;
  /// Kept as given, and clamped to 0..1 for playing.
  float volume = 1;
};

/// Plays cues by name. Sounds run on real time, and take just as long when there is no `SoundDevice`.
class Audio final : public System {
public:
  Audio();
  ~Audio() override;

  /// None for a cue that comes too soon again, and, with a warning, for an unknown one.
  static Ref<AudioObject> Play(std::string_view cue);
  static void Stop(std::string_view cue, float fadeSeconds = 0);
  static void StopCategory(std::string_view category, float fadeSeconds = 0);
  /// A sound that is fading out does not count, so that asking for it again starts it afresh.
  static bool IsPlaying(std::string_view cue);
  /// The cues and clips that are playing, oldest first.
  static std::vector<std::string> Playing();
  /// Reads a cue's clip now, and has the device decode it, instead of at its first play.
  static void Preload(std::string_view cue);

  /// Null for an unknown name. A change holds for later plays.
  static AudioItem* FindItem(std::string_view cue);
  static AudioCategory* FindCategory(std::string_view category);
  static const std::vector<AudioCategory>& Categories();
  /// An unknown category only warns, and has the volume 0.
  static void SetCategoryVolume(std::string_view category, float volume);
  static float CategoryVolume(std::string_view category);

  /// Plays a bare clip through the main mixer, as an `AudioSource` does.
  static Ref<AudioObject> PlayClip(const std::shared_ptr<AudioClip>& clip, float volume = 1, float pitch = 1,
                                   bool loop = false);

  /// With the name of each cue or clip that starts.
  Event<const std::string&> OnPlayed;

  void AfterLateUpdate() override;
  void ShutDown() override;

private:
  struct Cue;

  /// Reads the banks on first use.
  static Audio& Instance();
  void LoadBanks();
  Cue* FindCue(std::string_view name);
  /// A finished sound that nothing holds or watches any more is taken up again, so that starting a sound once they are
  /// warm allocates nothing; a `Ref` to a sound that ended still reads as none.
  std::shared_ptr<AudioObject> NewSound();
  Ref<AudioObject> Start(const std::shared_ptr<AudioObject>& sound, const std::shared_ptr<AudioClip>& clip);
  float GainOf(const AudioObject& sound) const;

  std::shared_ptr<SoundDevice> device;
  std::shared_ptr<AudioMixer> mixer;
  std::vector<AudioCategory> categories;
  std::map<std::string, std::unique_ptr<Cue>, std::less<>> cues;
  static constexpr std::size_t SpareSounds = 32;

  std::vector<std::shared_ptr<AudioObject>> sounds;
  std::vector<std::shared_ptr<AudioObject>> spare;
  RandomGenerator random;
  bool loaded = false;

  ENGINE_TYPE(Audio);
};

} // namespace Engine
